#include "files/FileOpening.h"

#include "app/ClickableLabel.h"
#include "app/CommandScope.h"
#include "app/Cp1250Text.h"
#include "app/Form1.h"
#include "app/Session.h"
#include "app/TextBox.h"
#include "core/numbers.h"
#include "files/FileHistory.h"
#include "files/FileMessages.h"
#include "files/LastFileLine.h"
#include "files/Limits.h"
#include "files/MainFileDialog.h"
#include "files/TextFiles.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QLocale>

FileOpening::FileOpening(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuOpen, [this] { mnuOpen_Click(); });
    m_ctx.form.onClick(m_ctx.form.menus.mnuPaste, [this] { mnuPaste_Click(); });
}

void FileOpening::mnuOpen_Click() { bringIn(Kind::Open); }

void FileOpening::mnuPaste_Click() { bringIn(Kind::Add); }

void FileOpening::openFile(const QString &path) { bringIn(Kind::Open, path); }

void FileOpening::addFile(const QString &path) { bringIn(Kind::Add, path); }

void FileOpening::bringIn(Kind kind, const QString &givenPath) {
    Form1 &f = m_ctx.form;
    Platform &platform = m_ctx.platform;
    FileHistory &files = m_ctx.files;
    CommandScope scope(platform, *f.ProgressBar1, {});
    // Every failure, Cancel too, puts the recorded text back and clears the
    // dialog's file name. A text box that still shows it keeps its caret.
    const auto failed = [&] {
        if (f.txtNote->text() != m_ctx.session.tex()) f.txtNote->setText(m_ctx.session.tex());
        files.setDialogFileName({});
    };

    const auto chosen = !givenPath.isEmpty()
                            ? std::optional<QString>(givenPath)
                            : platform.openFileDialog(cmm::openRequest(
                                  files, kind == Kind::Open ? QStringLiteral("Otvoriť súbor") : QStringLiteral("Pridať súbor")));
    if (!chosen) return failed();
    if (chosen->isEmpty()) return;
    const QString path = *chosen;
    files.setDialogFileName(path);

    const qint64 length = QFileInfo(path).size();
    if (length > kLargestFile) {
        warnFileTooLarge(platform, length);
        return;
    }

    scope.busy();
    ReadOutcome read = readTextFile(path);
    if (!read.text) {
        failed();
        scope.restore();
        warnNotOpened(platform, path, read.reason);
        return;
    }
    std::string content = std::move(*read.text);
    dropWrittenLineEnd(content);

    // The text-change step refuses a text over the text box's limit and
    // says so; the file is recorded all the same.
    scope.idle();
    if (kind == Kind::Open)
        f.txtNote->setText(content);
    else
        f.txtNote->setText(m_ctx.session.tex() + "\r\n" + content);

    if (kind == Kind::Open) {
        files.setSubor({});
        files.setOpened(path);
    } else {
        files.setAdded(path);
    }
    f.Label2->setText(lastFileLine(path));
    files.setLastFile(path);
    files.setDialogFileName({});
    scope.finish();
}
