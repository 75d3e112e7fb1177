#include "appearance/Skins.h"

#include "app/AppPaths.h"
#include "window/BackgroundWidget.h"
#include "window/ClickableLabel.h"
#include "window/Colors.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "settings/SettingsStore.h"
#include "settings/LookKeys.h"
#include "textbox/TextBox.h"
#include "appearance/SkinPicture.h"
#include "appearance/SkinState.h"
#include "appearance/SkinTable.h"
#include "appearance/TextBoxColors.h"
#include "platform/Platform.h"

#include <QAction>

namespace {
// A stored custom colour; 0 (the default) means none. A value that is no
// colour number is passed over, so the skin's colour stays.
std::uint32_t customColor(const SettingsStore &settings, const SettingKey &key) {
    const auto n = settings.int32(key);
    if (!n || *n <= 0 || *n > 0xFFFFFF) return 0;
    return static_cast<std::uint32_t>(*n);
}
} // namespace

Skins::Skins(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    for (int n = skin_table::kFirst; n <= skin_table::kLast; ++n)
        m_ctx.form.onClick(m_ctx.form.menus.mnuSk[n], [this, n] { mnuSk_Click(n); });
    m_ctx.form.onClick(m_ctx.form.menus.mnuPovSK, [this] { mnuPovSK_Click(); });
}

void Skins::mnuSk_Click(int n) {
    MainWindow &f = m_ctx.form;
    SkinState &state = m_ctx.skin;
    const QString previous = state.skin();
    const QString file = skin_table::pictureFileOf(n);
    state.setSkinFile(QLatin1Char('/') + file);

    const SkinPicture loaded = state.loadPicture(m_ctx.paths.programDir + state.skin(), m_ctx.form.designSize());
    if (!loaded.loaded()) {
        // During startup a missing picture is left for startup itself to report.
        if (loaded.outcome == SkinPicture::Outcome::NotFound && m_ctx.session.startupDone()) {
            m_ctx.platform.messageBox(QStringLiteral("Chýba súbor: ") + file +
                                          QStringLiteral(". Preto bude obnovený predchádzajúci skin."),
                                      MessageIcon::Warning, QStringLiteral("Chýba ") + file);
            state.setSkinFile(previous);
        }
        // A file that could not be read (a pipe, a file far too large) is
        // told the same way, with its reason; a picture the loaders do not
        // know is passed over as ever.
        if (!loaded.reason.isEmpty() && m_ctx.session.startupDone()) {
            m_ctx.platform.messageBox(QStringLiteral("Súbor ") + file + QStringLiteral(" sa nepodarilo načítať (") +
                                          loaded.reason + QStringLiteral("). Preto bude obnovený predchádzajúci skin."),
                                      MessageIcon::Warning, QStringLiteral("Skin sa nenačítal"));
            state.setSkinFile(previous);
        }
        return; // the previous skin's colours, check mark and stored number stay
    }
    f.background->setPicture(loaded.picture);
    state.apply(skin_table::colorsOf(n), loaded.picture);

    fskin();
    for (int other = skin_table::kFirst; other <= skin_table::kLast; ++other)
        f.menus.mnuSk[other]->setChecked(other == n);
    m_ctx.settings.save(setting::Akt_skin, n);
}

void Skins::fskin() {
    MainWindow &f = m_ctx.form;
    const SkinColors &c = m_ctx.skin.colors();
    TextBoxColors::setTextColor(*f.textBox, c.farba_textu_textboxu);
    TextBoxColors::setBackColor(*f.textBox, c.farba_textboxu);
    for (QLabel *label : {f.statusLine, f.lastFileLine, f.charCounter, f.selectionCounter, f.lineCounter}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colorFromNumber(c.farba_textu));
        label->setPalette(p);
    }
    if (const std::uint32_t font = customColor(m_ctx.settings, setting::ColorFont))
        TextBoxColors::setTextColor(*f.textBox, font);
    if (const std::uint32_t back = customColor(m_ctx.settings, setting::ColorBack))
        TextBoxColors::setBackColor(*f.textBox, back);
}

void Skins::mnuPovSK_Click() {
    MainWindow &f = m_ctx.form;
    const SkinColors &c = m_ctx.skin.colors();
    TextBoxColors::setTextColor(*f.textBox, c.farba_textu_textboxu);
    TextBoxColors::setBackColor(*f.textBox, c.farba_textboxu);
    m_ctx.settings.save(setting::ColorFont, 0);
    m_ctx.settings.save(setting::ColorBack, 0);
}
