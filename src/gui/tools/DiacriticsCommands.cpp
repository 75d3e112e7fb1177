/*
 * Wires the two menu items that strip marks from letters to the core's OdstDiak functions.
 */
#include "tools/DiacriticsCommands.h"

#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "core/diacritics.h"
#include "platform/Platform.h"
#include "tools/BoxEdits.h"

DiacriticsCommands::DiacriticsCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    form.onClick(form.menus.mnuDiak, [this] { mnuDiak_Click(); });
    form.onClick(form.menus.mnuDiak2, [this] { mnuDiak2_Click(); });
}

void DiacriticsCommands::mnuDiak_Click() {
    TextBox &box = *m_ctx.form.textBox;
    // Works on the whole text whatever is selected, so it needs no selection check.
    box.setText(zk::OdstDiak(box.text()));
}

void DiacriticsCommands::mnuDiak2_Click() {
    TextBox &box = *m_ctx.form.textBox;
    // Without a selection the user gets a message and the text is not touched.
    if (box.selLength() == 0) {
        m_ctx.platform.messageBox(
            QStringLiteral("Najprv musíš vybrať nejaký text aby si mohol v ňom dostrániť diakritiku (dĺžne a mäkčene)!"),
            MessageIcon::Information, QStringLiteral("Žiadny výber textu"));
        return;
    }
    applySelectionEdit(box, zk::OdstDiakInSelection(box.text(), box.selStart(), box.selLength()));
}
