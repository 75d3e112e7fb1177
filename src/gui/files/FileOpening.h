#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QString>

class FileRefusals;

// "&Otvoriť" (Ctrl+O) and "P&ridať" (Ctrl+R): a text file into the text box,
// in its place or after the text and a line end. The file's form is
// recognised (UTF-8 or code page 1250, LF or kept line ends) and the box
// gets code page 1250 with CR LF; the text keeps the form for saving.
class FileOpening : public QObject {
    Q_OBJECT
public:
    explicit FileOpening(const AppContext &context);

    void mnuOpen_Click();
    void mnuPaste_Click();
    // What the two commands do once a file is chosen, for a file given by
    // its path (a dropped file, a file named at start). openFile() first
    // asks about a text that is in no file. True when the file's text is in
    // the box. With `refusals`, a refused file is put there instead of being
    // told at once (one message for many files); questions are still asked.
    bool openFile(const QString &path, FileRefusals *refusals = nullptr);
    bool addFile(const QString &path, FileRefusals *refusals = nullptr);

private:
    enum class Kind { Open, Add };
    void choose(Kind kind);
    bool bringIn(Kind kind, const QString &path, FileRefusals *refusals = nullptr);

    AppContext m_ctx;
};
