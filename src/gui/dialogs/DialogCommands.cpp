#include "dialogs/DialogCommands.h"

#include "app/Form1.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/Tipy.h"

DialogCommands::DialogCommands(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuTipy, [this] { mnuTipy_Click(); });
}

void DialogCommands::mnuTipy_Click() {
    showModeless(m_tipy, [this] { return new Tipy(m_form); });
}

Tipy *DialogCommands::tipy() const { return m_tipy; }

void installDialogCommands(Form1 &form) { new DialogCommands(form); }
