#include "files/InfoCommands.h"

#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "dialogs/ModelessWindow.h"
#include "files/info.h"
#include "platform/Platform.h"

InfoCommands::InfoCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuInfo, [this] { mnuInfo_Click(); });
    connect(m_ctx.form.Label2, &ClickableLabel::clicked, this, &InfoCommands::Label2_Click);
}

void InfoCommands::mnuInfo_Click() {
    showModeless(m_info, [this] { return new info(m_ctx); });
}

void InfoCommands::Label2_Click() {
    // A path too long for the line can be read here in full.
    m_ctx.platform.messageBox(m_ctx.form.Label2->text(), MessageIcon::Information,
                              QStringLiteral("Cesta k poslednému manipulovanému súboru"));
}

info *InfoCommands::window() const { return m_info; }
