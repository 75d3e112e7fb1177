#include "files/FileOpening.h"

#include "window/ClickableLabel.h"
#include "app/CommandScope.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "textbox/TextBox.h"
#include "core/text_file_form.h"
#include "files/FileHistory.h"
#include "files/FileMessages.h"
#include "files/FileRefusals.h"
#include "files/LastFileLine.h"
#include "files/Limits.h"
#include "files/MainFileDialog.h"
#include "files/TextFiles.h"
#include "files/UnsavedTextGuard.h"
#include "platform/Platform.h"

#include <functional>
#include <utility>

namespace {
// A character of a UTF-8 file takes up to four bytes and is one in the box
// (after a byte-order mark and a closing line end): a larger file can never
// fit and is not read.
constexpr qint64 kLargestReadable = 4 * static_cast<qint64>(kTextBoxLimit) + 4;

// A refusal told at once, or kept for the one message of a batch.
void tellRefused(Platform &platform, FileRefusals *refusals, const QString &path, const QString &reason,
                 std::function<void(Platform &)> alone) {
    if (refusals) refusals->add(path, reason, std::move(alone));
    else alone(platform);
}

QString tooLargeReason() { return QStringLiteral("Súbor zaberá viac ako 32766 bajtov"); }
} // namespace

FileOpening::FileOpening(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuOpen, [this] { mnuOpen_Click(); });
    m_ctx.form.onClick(m_ctx.form.menus.mnuPaste, [this] { mnuPaste_Click(); });
}

void FileOpening::mnuOpen_Click() {
    if (!UnsavedTextGuard(m_ctx).mayDiscard()) return;
    choose(Kind::Open);
}

void FileOpening::mnuPaste_Click() { choose(Kind::Add); }

bool FileOpening::openFile(const QString &path, FileRefusals *refusals) {
    // A name no file can have is refused before the text is put at stake.
    if (const QString refused = unusableNameReason(path); !refused.isEmpty()) {
        tellRefused(m_ctx.platform, refusals, path, refused,
                    [path, refused](Platform &platform) { warnNotOpened(platform, path, refused); });
        return false;
    }
    if (!UnsavedTextGuard(m_ctx).mayDiscard()) return false;
    return bringIn(Kind::Open, path, refusals);
}

bool FileOpening::addFile(const QString &path, FileRefusals *refusals) { return bringIn(Kind::Add, path, refusals); }

void FileOpening::choose(Kind kind) {
    MainWindow &f = m_ctx.form;
    FileHistory &files = m_ctx.files;
    const auto chosen = m_ctx.platform.openFileDialog(
        cmm::openRequest(files, kind == Kind::Open ? QStringLiteral("Otvoriť súbor") : QStringLiteral("Pridať súbor")));
    if (!chosen) {
        // Cancel puts the recorded text back and clears the dialog's file
        // name. A text box that still shows it keeps its caret.
        if (f.textBox->text() != m_ctx.session.tex()) f.textBox->setText(m_ctx.session.tex());
        files.setDialogFileName({});
        return;
    }
    if (chosen->isEmpty()) return;
    bringIn(kind, *chosen);
}

bool FileOpening::bringIn(Kind kind, const QString &path, FileRefusals *refusals) {
    MainWindow &f = m_ctx.form;
    Platform &platform = m_ctx.platform;
    FileHistory &files = m_ctx.files;
    CommandScope scope(platform, *f.progressBar, {});
    files.setDialogFileName(path);
    // A file refused before the box is touched leaves everything as it was;
    // the refused name stays in the dialog for its next use.
    const auto refuse = [&] {
        scope.restore();
        return false;
    };

    scope.busy();
    // The read stops past the largest readable size whatever size the file
    // claims.
    ReadOutcome read = readTextFile(path, kLargestReadable);
    const auto tooLarge = [&](qint64 size) {
        refuse();
        tellRefused(platform, refusals, path, tooLargeReason(),
                    [size](Platform &p) { warnFileTooLarge(p, size); });
        return false;
    };
    if (read.tooLarge()) return tooLarge(read.size);
    if (!read.text) {
        if (f.textBox->text() != m_ctx.session.tex()) f.textBox->setText(m_ctx.session.tex());
        files.setDialogFileName({});
        scope.restore();
        tellRefused(platform, refusals, path, read.reason,
                    [path, reason = read.reason](Platform &p) { warnNotOpened(p, path, reason); });
        return false;
    }
    const qint64 length = read.size;
    const zk::textfile::Loaded loaded = zk::textfile::load(*read.text, files.newTextForm());
    // A file larger than a full text box is refused in its bytes, as ever;
    // a UTF-8 file is larger than its text and may still fit.
    if (length > kLargestFile && loaded.text.size() > static_cast<std::size_t>(kTextBoxLimit)) return tooLarge(length);
    scope.idle();
    // As mousepad does: a file that is no text is shown only when the user
    // wants it, byte for byte as ever.
    if (loaded.binary && !askOpenNonText(platform)) return refuse();
    const std::size_t before = kind == Kind::Open ? 0 : m_ctx.session.tex().size() + 2;
    const bool fits = before + loaded.text.size() <= static_cast<std::size_t>(kTextBoxLimit);
    if (fits && loaded.unmappable > 0 &&
        !askOpenWithUnknownCharacters(platform, loaded.unmappable, loaded.firstUnmappable))
        return refuse();

    bool taken = false;
    if (!fits) {
        // The text would be longer than the box holds: refused before the
        // box is touched, and the file is recorded as the one last handled.
        tellRefused(platform, refusals, path, QStringLiteral("Text by mal viac ako 32766 znakov"), warnTextBoxFull);
    } else if (kind == Kind::Open) {
        f.textBox->setText(loaded.text);
        taken = f.textBox->text() == loaded.text;
        if (taken) {
            files.setForm(loaded.form);
            files.setHeld(loaded.text);
        }
    } else {
        // The added text takes the form of the text it joins.
        f.textBox->setText(m_ctx.session.tex() + "\r\n" + loaded.text);
        taken = true;
    }

    if (kind == Kind::Open) {
        files.setSaveTarget({});
        files.setOpened(path);
    } else {
        files.setAdded(path);
    }
    f.lastFileLine->setText(lastFileLine(path));
    files.setLastFile(path);
    files.setDialogFileName({});
    scope.finish();
    return taken;
}
