#include "files/InfoCommands.h"

#include "window/ClickableLabel.h"
#include "window/MainWindow.h"
#include "dialogs/ModelessWindow.h"
#include "files/InfoWindow.h"
#include "platform/Platform.h"

InfoCommands::InfoCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuInfo, [this] { mnuInfo_Click(); });
    connect(m_ctx.form.lastFileLine, &ClickableLabel::clicked, this, &InfoCommands::lastFileLineClicked);
}

void InfoCommands::mnuInfo_Click() {
    showModeless(m_info, [this] { return new InfoWindow(m_ctx); });
}

void InfoCommands::lastFileLineClicked() {
    // A path too long for the line can be read here in full.
    m_ctx.platform.messageBox(m_ctx.form.lastFileLine->text(), MessageIcon::Information,
                              QStringLiteral("Cesta k poslednému manipulovanému súboru"));
}

InfoWindow *InfoCommands::window() const { return m_info; }
