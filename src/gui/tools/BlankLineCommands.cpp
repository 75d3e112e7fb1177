#include "tools/BlankLineCommands.h"

#include "app/AppPaths.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "textbox/TextBox.h"
#include "core/blank_lines.h"
#include "files/FileMessages.h"
#include "files/TextFiles.h"
#include "tools/BoxEdits.h"


BlankLineCommands::BlankLineCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    form.onClick(form.menus.mnuRiadky, [this] { mnuRiadky_Click(); });
    form.onClick(form.menus.mnuRiadky2, [this] { mnuRiadky2_Click(); });
}

QString BlankLineCommands::scratchPath() const { return m_ctx.paths.dataFile(QStringLiteral("Riadky.kod")); }

bool BlankLineCommands::writeScratchFile(std::string_view source) const {
    // Nothing else reads the file: no need to wait for the disk.
    WriteOutcome written = makeFolder(m_ctx.paths.dataDir);
    if (written) written = replaceTextFile(scratchPath(), source);
    // The command ends then, with the text as it was; the user learns why.
    if (!written) warnNotSaved(m_ctx.platform, scratchPath(), written.reason);
    return written.ok;
}

void BlankLineCommands::mnuRiadky_Click() {
    TextBox &box = *m_ctx.form.textBox;
    if (!writeScratchFile(box.text())) return;
    std::string kept = zk::removeBlankLines(box.text());
    // tex first, so that the text-change step does not take the new text for
    // a typed character.
    m_ctx.session.setTex(kept);
    box.setText(kept);
}

void BlankLineCommands::mnuRiadky2_Click() {
    TextBox &box = *m_ctx.form.textBox;
    const std::string selected = box.selText();
    if (!writeScratchFile(selected)) return;
    applySelectionEdit(box, zk::removeBlankLinesInSelection(box.text(), box.selStart(), box.selLength()));
}
