#include "app/Welcome.h"

#include "desktop/DateTexts.h"
#include "settings/SettingsStore.h"
#include "settings/ProgramKeys.h"
#include "textbox/Cp1250Text.h"
#include "textbox/TextBox.h"
#include "window/MainWindow.h"

#include <QAction>
#include <QDate>

Welcome::Welcome(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuHlaska, [this] { mnuHlaska_Click(); });
}

void Welcome::mnuHlaska_Click() {
    QAction *item = m_ctx.form.menus.mnuHlaska;
    const bool on = !item->isChecked();
    item->setChecked(on);
    m_ctx.settings.saveFlag(setting::Hlaska, on);
}

bool Welcome::show(const AppContext &context) {
    // Putting the text into the box runs the text-change step.
    const bool on = context.settings.int16OrDefault(setting::Hlaska) == 1;
    if (on) context.form.textBox->setText(welcomeText());
    context.form.menus.mnuHlaska->setChecked(on);
    return on;
}

std::string welcomeText() {
    return toBytes(QStringLiteral("Dnes je: ") + shortDate(QDate::currentDate()) +
                   QStringLiteral("\r\nVítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."));
}
