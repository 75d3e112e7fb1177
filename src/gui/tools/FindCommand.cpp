#include "tools/FindCommand.h"

#include "window/MainWindow.h"
#include "dialogs/ModelessWindow.h"
#include "tools/FindWindow.h"

FindCommand::FindCommand(const AppContext &context, FindState &state, Counters &counters)
    : QObject(&context.form), m_ctx(context), m_state(state), m_counters(counters) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuFind, [this] { mnuFind_Click(); });
}

void FindCommand::mnuFind_Click() {
    // The new window takes the focus, so the user can type the search text at once.
    showModeless(m_najst, [this] { return new FindWindow(m_ctx, m_state, m_counters); })->activateWindow();
}
