#pragma once

#include "app/AppContext.h"

#include <QObject>

// "&Otvoriť" (Ctrl+O) and "P&ridať" (Ctrl+R): a text file into the text box,
// in its place or after the text and a line end. Files are code page 1250
// bytes taken as they are; only one final CR LF is dropped.
class FileOpening : public QObject {
    Q_OBJECT
public:
    explicit FileOpening(const AppContext &context);

    void mnuOpen_Click();
    void mnuPaste_Click();
    // The same commands with the file already chosen (named on the command
    // line, handed over by a later start, dropped on the window).
    void openFile(const QString &path);
    void addFile(const QString &path);

private:
    enum class Kind { Open, Add };
    void bringIn(Kind kind, const QString &givenPath = {});

    AppContext m_ctx;
};
