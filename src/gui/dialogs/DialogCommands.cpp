#include "dialogs/DialogCommands.h"

#include "app/Form1.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/Tipy.h"

DialogCommands::DialogCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuTipy, [this] { mnuTipy_Click(); });
}

void DialogCommands::mnuTipy_Click() {
    showModeless(m_tipy, [this] { return new Tipy(m_ctx); });
}

Tipy *DialogCommands::tipy() const { return m_tipy; }
