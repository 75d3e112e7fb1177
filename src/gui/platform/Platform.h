#pragma once
// Everything the program asks of the desktop that blocks on the user or ends
// the process goes through this seam, so the window tests can script it.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPrinter;
class QUrl;
class QWidget;

enum class MessageIcon { Information, Warning, Critical };

// The answer to a question with the buttons "Áno", "Nie" and "Zrušiť".
enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    QString title;
    // The filter list as the program writes it: "name|pattern|name|pattern".
    QString filter;
    QString fileName;       // preset name; the chosen one comes back
    QString directory;      // the folder the dialog starts in; empty: the toolkit's choice
    bool mustExist = false; // open: the file must exist
    bool askBeforeOverwrite = false;
    bool hideReadOnly = false;
};

// A list to choose one row from (ListChooser in QtPlatform).
struct ListChoiceRequest {
    QString title;
    QString prompt;       // a line above the list
    QStringList headers;  // one a column
    std::vector<QStringList> rows;
    QString acceptText;   // the button that takes the chosen row
};

class Platform {
public:
    virtual ~Platform() = default;

    // Modal input box; the typed text, or the empty text on Cancel.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = {}) = 0;
    virtual void messageBox(const QString &text, MessageIcon icon, const QString &title) = 0;
    // Modal question with the buttons "Áno" and "Nie"; true for "Áno".
    // `defaultYes` picks the button that Enter presses.
    virtual bool askYesNo(const QString &text, MessageIcon icon, const QString &title, bool defaultYes) = 0;
    // Modal question with the buttons "Áno", "Nie" and "Zrušiť"; Escape and
    // the close box answer "Zrušiť". `defaultAnswer` is the button Enter presses.
    virtual Answer askYesNoCancel(const QString &text, MessageIcon icon, const QString &title,
                                  Answer defaultAnswer) = 0;

    // File dialogs: the chosen path, or nothing on Cancel.
    virtual std::optional<QString> openFileDialog(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFileDialog(const FileDialogRequest &request) = 0;

    // Font chooser offering sizes minSize..maxSize and no simulated faces;
    // nothing on Cancel.
    virtual std::optional<QFont> fontDialog(const QFont &initial, int minSize, int maxSize) = 0;
    // Colour chooser with the custom-colour part open; nothing on Cancel.
    virtual std::optional<QColor> colorDialog(const QColor &initial) = 0;
    // A modal list: the index of the chosen row, or nothing on Escape or Cancel.
    virtual std::optional<int> chooseFromList(const ListChoiceRequest &request) = 0;
    // Printer chooser; false on Cancel.
    virtual bool printDialog(QPrinter &printer) = 0;

    virtual void beep() = 0;

    // Opens a web or mail address, or a document, with the desktop's
    // handler (never through a shell); false when there is none.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program by its path with these arguments, without a shell,
    // detached from this one; false when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Busy (hourglass) pointer on or off for the main window and its text box.
    virtual void setBusy(bool busy) = 0;

    // Ends the program at once: no unload steps, no further events.
    [[noreturn]] virtual void exitNow(int status) = 0;

    // The parent for dialogs.
    void setDialogParent(QWidget *parent) { m_parent = parent; }
    QWidget *dialogParent() const { return m_parent; }

private:
    QWidget *m_parent = nullptr;
};
