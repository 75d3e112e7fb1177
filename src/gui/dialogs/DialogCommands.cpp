#include "dialogs/DialogCommands.h"

#include "app/AppPaths.h"
#include "window/MainWindow.h"
#include "dialogs/About.h"
#include "dialogs/AsciiTableWindow.h"
#include "dialogs/Help.h"
#include "dialogs/KeyCodeWindow.h"
#include "dialogs/LicenceWindow.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/TipsWindow.h"
#include "platform/Platform.h"

DialogCommands::DialogCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    const Menus &m = m_ctx.form.menus;
    m_ctx.form.onClick(m.mnuAS, [this] { mnuAS_Click(); });
    m_ctx.form.onClick(m.mnuKody, [this] { mnuKody_Click(); });
    m_ctx.form.onClick(m.mnuTipy, [this] { mnuTipy_Click(); });
    m_ctx.form.onClick(m.mnuAbout, [this] { mnuAbout_Click(); });
    m_ctx.form.onClick(m.mnuLicencia, [this] { mnuLicencia_Click(); });
    m_ctx.form.onClick(m.mnuHelp, [this] { mnuHelp_Click(); });
}

void DialogCommands::mnuAS_Click() {
    showModeless(m_ascii, [this] { return new AsciiTableWindow(m_ctx, m_asciiTable); });
}

void DialogCommands::mnuKody_Click() {
    showModeless(m_kody, [this] { return new KeyCodeWindow(m_ctx); });
}

void DialogCommands::mnuTipy_Click() {
    showModeless(m_tipy, [this] { return new TipsWindow(m_ctx); });
}

void DialogCommands::mnuAbout_Click() {
    showModeless(m_about, [this] { return new About(m_ctx); });
}

void DialogCommands::mnuLicencia_Click() {
    showModeless(m_licencia, [this] { return new LicenceWindow(m_ctx); });
}

void DialogCommands::mnuHelp_Click() {
    // The compiled help file is looked for where the program was started
    // from; the help page shipped with the program stands in for it.
    const HelpLaunch compiled = LaunchHTMLHelp(m_ctx.platform, QStringLiteral("Nápoveda.chm"));
    if (compiled == HelpLaunch::Opened) return;
    const HelpLaunch page = LaunchHTMLHelp(m_ctx.platform, m_ctx.paths.helpPage);
    if (page == HelpLaunch::Opened) return;
    // A help file is there but the desktop has no program to show it (no
    // xdg-open, no browser): say so, or F1 would seem to do nothing.
    if (compiled == HelpLaunch::NoViewer || page == HelpLaunch::NoViewer) {
        m_ctx.platform.messageBox(QStringLiteral("Nenašiel sa program, ktorý by otvoril stránku nápovedy. "
                                                 "Nainštaluj webový prehliadač a balík xdg-utils."),
                                  MessageIcon::Warning, QStringLiteral("Nápoveda"));
    }
}

AsciiTableWindow *DialogCommands::ascii() const { return m_ascii; }
KeyCodeWindow *DialogCommands::kody() const { return m_kody; }
About *DialogCommands::about() const { return m_about; }
LicenceWindow *DialogCommands::licencia() const { return m_licencia; }
