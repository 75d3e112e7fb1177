/*
 * Wires the case menu items to the core's case functions. mnuP alternates direction on each click,
 * while each selection item always works one way.
 */
#include "tools/CaseCommands.h"

#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "core/letter_case.h"
#include "tools/BoxEdits.h"

#include <QAction>

const QString CaseCommands::kToCapitals = QStringLiteral("Zmeniť &všetky písmená na VEĽKÉ");
const QString CaseCommands::kToSmall = QStringLiteral("Zmeniť &všetky písmená na malé");

CaseCommands::CaseCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    form.onClick(form.menus.mnuP, [this] { mnuP_Click(); });
    form.onClick(form.menus.mnuVyb, [this] { mnuVyb_Click(); });
    form.onClick(form.menus.mnuVyb2, [this] { mnuVyb2_Click(); });
}

void CaseCommands::mnuP_Click() {
    TextBox &box = *m_ctx.form.textBox;
    // The direction is read before the flip. The first click makes capitals and sets the caption
    // to kToSmall, naming what the next click does.
    const bool capitals = m_capitalsNext;
    m_capitalsNext = !capitals;
    m_ctx.form.menus.mnuP->setText(capitals ? kToSmall : kToCapitals);
    box.setText(capitals ? zk::toUpperCase(box.text()) : zk::toLowerCase(box.text()));
}

void CaseCommands::mnuVyb_Click() {
    TextBox &box = *m_ctx.form.textBox;
    // An empty selection leaves the text and the selection untouched.
    if (box.selLength() == 0) return;
    applySelectionEdit(box, zk::toUpperCaseInSelection(box.text(), box.selStart(), box.selLength()));
}

void CaseCommands::mnuVyb2_Click() {
    TextBox &box = *m_ctx.form.textBox;
    if (box.selLength() == 0) return;
    applySelectionEdit(box, zk::toLowerCaseInSelection(box.text(), box.selStart(), box.selLength()));
}
