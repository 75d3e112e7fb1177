#include "appearance/TextBoxColors.h"

#include "app/Colors.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "platform/Platform.h"

namespace {
const QString kSection = QStringLiteral("Nastavenia");

std::uint32_t colorOf(const TextBox &box, QPalette::ColorRole role) {
    return numberFromColor(box.palette().color(QPalette::Active, role));
}

void setColor(TextBox &box, QPalette::ColorRole role, std::uint32_t colour) {
    QPalette p = box.palette();
    p.setColor(role, colorFromNumber(colour)); // every colour group
    box.setPalette(p);
}
} // namespace

TextBoxColors::TextBoxColors(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuFontColor, [this] { mnuFontColor_Click(); });
    form.onClick(form.menus.mnuBackColor, [this] { mnuBackColor_Click(); });
}

std::uint32_t TextBoxColors::textColor(const TextBox &box) { return colorOf(box, QPalette::Text); }
void TextBoxColors::setTextColor(TextBox &box, std::uint32_t colour) { setColor(box, QPalette::Text, colour); }
std::uint32_t TextBoxColors::backColor(const TextBox &box) { return colorOf(box, QPalette::Base); }
void TextBoxColors::setBackColor(TextBox &box, std::uint32_t colour) { setColor(box, QPalette::Base, colour); }

void TextBoxColors::mnuFontColor_Click() { choose(QPalette::Text, QStringLiteral("ColorFont")); }

void TextBoxColors::mnuBackColor_Click() { choose(QPalette::Base, QStringLiteral("ColorBack")); }

void TextBoxColors::choose(QPalette::ColorRole role, const QString &key) {
    TextBox &box = *m_form.txtNote;
    const std::optional<QColor> chosen = m_form.platform().colorDialog(colorFromNumber(colorOf(box, role)));
    if (!chosen) return; // Cancel: nothing changes, nothing is stored
    std::uint32_t colour = numberFromColor(*chosen);
    // A stored 0 means "the skin's colour", so black is kept as 1, which looks the same.
    if (colour == 0) colour = 1;
    setColor(box, role, colour);
    m_form.saveSetting(kSection, key, QString::number(colorOf(box, role)));
}
