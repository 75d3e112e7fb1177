/*
 * Saves the box's text. save() and saveAs() reach write() either directly or through
 * askAndWrite(), which asks for a name and records it in the file history first. write() chooses
 * the file form by coding state and writes while the progress bar shows busy. Only after success
 * does it set the last-file line and hand the text to the history as held.
 */
#include "files/TextSaver.h"

#include "window/ClickableLabel.h"
#include "app/CommandScope.h"
#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "coding/CodingState.h"
#include "core/text_file_form.h"
#include "files/FileHistory.h"
#include "files/FileMessages.h"
#include "files/LastFileLine.h"
#include "files/MainFileDialog.h"
#include "files/TextFiles.h"
#include "platform/Platform.h"

bool TextSaver::save() {
    if (!m_ctx.files.saveTarget().isEmpty()) return write(m_ctx.files.saveTarget());
    return askAndWrite(QStringLiteral("Uložiť súbor"));
}

bool TextSaver::saveAs() { return askAndWrite(QStringLiteral("Uložiť súbor ako")); }

bool TextSaver::askAndWrite(const QString &title) {
    Platform &platform = m_ctx.platform;
    FileHistory &files = m_ctx.files;
    const auto chosen = platform.saveFileDialog(cmm::saveRequest(files, title));
    // A cancelled dialog returns nothing and says nothing; an empty name gets the warning below.
    if (!chosen) return false;
    if (chosen->isEmpty()) {
        platform.messageBox(QStringLiteral("Musíš zadať meno súboru!"), MessageIcon::Warning,
                            QStringLiteral("Chybné meno súboru"));
        return false;
    }
    files.setDialogFileName(*chosen);
    // The path is the save path from now on, even when this write fails.
    files.setSaveTarget(*chosen);
    files.setSaved(*chosen);
    return write(*chosen);
}

bool TextSaver::write(const QString &path) {
    MainWindow &f = m_ctx.form;
    FileHistory &files = m_ctx.files;
    const std::string &text = f.textBox->text();
    CommandScope scope(m_ctx.platform, *f.progressBar, {});
    scope.busy();
    // A plain text is converted to the history's file form, line end included, and written as it
    // stands; a coded text is written as is, followed by CR LF.
    const WriteOutcome written = m_ctx.coding.textIsPlain()
                                     ? writeFileBytes(path, zk::textfile::save(text, files.form()))
                                     : writeTextFile(path, text);
    // The busy state ends before any warning is shown.
    scope.finish();
    if (!written) {
        // The earlier file, if any, is as it was; the last-file line too.
        warnNotSaved(m_ctx.platform, path, written.reason);
        return false;
    }
    // Reached only on success, so a failed write leaves the last-file line and held text
    // untouched.
    f.lastFileLine->setText(lastFileLine(path));
    files.setLastFile(path);
    files.setHeld(text);
    return true;
}
