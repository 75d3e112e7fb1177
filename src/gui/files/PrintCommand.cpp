#include "files/PrintCommand.h"

#include "window/MainWindow.h"
#include "files/Printing.h"

PrintCommand::PrintCommand(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuPrint, [this] { mnuPrint_Click(); });
}

void PrintCommand::mnuPrint_Click() { printTextBox(m_ctx.platform, *m_ctx.form.textBox); }
