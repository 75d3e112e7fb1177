#pragma once

#include "platform/Platform.h"

#include <memory>

class QColorDialog;
class QFileDialog;

// The real desktop: Qt's dialogs, message boxes, beep and override cursor.
class QtPlatform final : public Platform {
public:
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void messageBox(const QString &text, MessageIcon icon, const QString &title) override;
    bool askYesNo(const QString &text, MessageIcon icon, const QString &title, bool defaultYes) override;
    Answer askYesNoCancel(const QString &text, MessageIcon icon, const QString &title, Answer defaultAnswer) override;
    std::optional<QString> openFileDialog(const FileDialogRequest &request) override;
    std::optional<QString> saveFileDialog(const FileDialogRequest &request) override;
    std::optional<QFont> fontDialog(const QFont &initial, int minSize, int maxSize) override;
    std::optional<QColor> colorDialog(const QColor &initial) override;
    std::optional<int> chooseFromList(const ListChoiceRequest &request) override;
    bool printDialog(QPrinter &printer) override;
    void beep() override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    void setBusy(bool busy) override;
    [[noreturn]] void exitNow(int status) override;

    // "Text (*.txt)|*.txt|Log (*.log)|*.log" -> "Text (*.txt);;Log (*.log)"
    static QString qtFilter(const QString &filter);

    // The dialogs as they are shown: Qt's own (not the desktop's, which
    // would speak the desktop's language), Slovak in every text.
    static std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest &request, bool save, QWidget *parent);
    static std::unique_ptr<QColorDialog> makeColorDialog(const QColor &initial, QWidget *parent);

private:
    int m_busyDepth = 0;
};
