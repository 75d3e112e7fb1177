#include "files/FileSaving.h"

#include "app/ClickableLabel.h"
#include "app/CommandScope.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "files/FileHistory.h"
#include "files/FileMessages.h"
#include "files/LastFileLine.h"
#include "files/MainFileDialog.h"
#include "files/TextFiles.h"
#include "platform/Platform.h"

FileSaving::FileSaving(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuSave, [this] { mnuSave_Click(); });
    m_ctx.form.onClick(m_ctx.form.menus.mnuSaveAs, [this] { mnuSaveAs_Click(); });
}

void FileSaving::mnuSave_Click() {
    if (!m_ctx.files.subor().isEmpty())
        write(m_ctx.files.subor());
    else
        askAndWrite(QStringLiteral("Uložiť súbor"));
}

void FileSaving::mnuSaveAs_Click() { askAndWrite(QStringLiteral("Uložiť súbor ako")); }

void FileSaving::askAndWrite(const QString &title) {
    Platform &platform = m_ctx.platform;
    FileHistory &files = m_ctx.files;
    const auto chosen = platform.saveFileDialog(cmm::saveRequest(files, title));
    if (!chosen) return;
    if (chosen->isEmpty()) {
        platform.messageBox(QStringLiteral("Musíš zadať meno súboru!"), MessageIcon::Warning,
                            QStringLiteral("Chybné meno súboru"));
        return;
    }
    files.setDialogFileName(*chosen);
    // The path is the save path from now on, even when this write fails.
    files.setSubor(*chosen);
    files.setSaved(*chosen);
    write(*chosen);
}

void FileSaving::write(const QString &path) {
    Form1 &f = m_ctx.form;
    CommandScope scope(m_ctx.platform, *f.ProgressBar1, {});
    scope.busy();
    const WriteOutcome written = writeTextFile(path, f.txtNote->text());
    scope.finish();
    if (!written) {
        // The earlier file, if any, is as it was; the last-file line too.
        warnNotSaved(m_ctx.platform, path, written.reason);
        return;
    }
    f.Label2->setText(lastFileLine(path));
    m_ctx.files.setLastFile(path);
}
