#include "appearance/Skins.h"

#include "app/BackgroundWidget.h"
#include "app/ClickableLabel.h"
#include "app/Colors.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "appearance/SkinPicture.h"
#include "appearance/SkinTable.h"
#include "appearance/TextBoxColors.h"
#include "platform/Platform.h"

#include <QAction>

namespace {
const QString kSection = QStringLiteral("Nastavenia");

// A stored custom colour; 0 (the default) means none. A value that is no
// colour number is passed over, so the skin's colour stays.
std::uint32_t customColor(const Form1 &form, const QString &key) {
    const auto n = SettingsStore::toInt32(form.setting(kSection, key, 0));
    if (!n || *n <= 0 || *n > 0xFFFFFF) return 0;
    return static_cast<std::uint32_t>(*n);
}
} // namespace

Skins::Skins(Form1 &form) : QObject(&form), m_form(form) {
    for (int n = skin_table::kFirst; n <= skin_table::kLast; ++n)
        form.onClick(form.menus.mnuSk[n], [this, n] { mnuSk_Click(n); });
    form.onClick(form.menus.mnuPovSK, [this] { mnuPovSK_Click(); });
}

void Skins::mnuSk_Click(int n) {
    Form1 &f = m_form;
    const QString previous = f.skin;
    f.chyba_skin = skin_table::pictureFileOf(n);
    f.skin = QLatin1Char('/') + f.chyba_skin;

    const SkinPicture loaded = SkinPicture::load(f.paths().programDir + f.skin);
    if (!loaded.loaded()) {
        // Save is enabled once startup is over; during startup a missing
        // picture is left for startup itself to report.
        if (loaded.outcome == SkinPicture::Outcome::NotFound && f.menus.mnuSave->isEnabled()) {
            f.platform().messageBox(QStringLiteral("Chýba súbor: ") + f.chyba_skin +
                                        QStringLiteral(". Preto bude obnovený predchádzajúci skin."),
                                    MessageIcon::Warning, QStringLiteral("Chýba ") + f.chyba_skin);
            f.skin = previous;
        }
        return; // the previous skin's colours, check mark and stored number stay
    }
    f.background->setPicture(loaded.picture);

    const SkinColors &c = skin_table::colorsOf(n);
    f.farba_textu = c.farba_textu;
    f.farba_textboxu = c.farba_textboxu;
    f.farba_textu_textboxu = c.farba_textu_textboxu;
    f.farba_tlacitka = c.farba_tlacitka;
    f.farba_obrazku = c.farba_obrazku;
    f.farba_zvyraznenia = c.farba_zvyraznenia;
    f.farba_nadpisu = c.farba_nadpisu;
    f.farba_linku1 = c.farba_linku1;
    f.farba_linku2 = c.farba_linku2;
    f.farba_line1 = c.farba_line1;
    f.farba_line2 = c.farba_line2;

    fskin();
    for (int other = skin_table::kFirst; other <= skin_table::kLast; ++other)
        f.menus.mnuSk[other]->setChecked(other == n);
    f.saveSetting(QStringLiteral("Skin"), QStringLiteral("Akt_skin"), QString::number(n));
}

void Skins::fskin() {
    Form1 &f = m_form;
    TextBoxColors::setTextColor(*f.txtNote, f.farba_textu_textboxu);
    TextBoxColors::setBackColor(*f.txtNote, f.farba_textboxu);
    for (QLabel *label : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colorFromNumber(f.farba_textu));
        label->setPalette(p);
    }
    if (const std::uint32_t font = customColor(f, QStringLiteral("ColorFont"))) TextBoxColors::setTextColor(*f.txtNote, font);
    if (const std::uint32_t back = customColor(f, QStringLiteral("ColorBack"))) TextBoxColors::setBackColor(*f.txtNote, back);
}

void Skins::mnuPovSK_Click() {
    Form1 &f = m_form;
    TextBoxColors::setTextColor(*f.txtNote, f.farba_textu_textboxu);
    TextBoxColors::setBackColor(*f.txtNote, f.farba_textboxu);
    f.saveSetting(kSection, QStringLiteral("ColorFont"), QStringLiteral("0"));
    f.saveSetting(kSection, QStringLiteral("ColorBack"), QStringLiteral("0"));
}
