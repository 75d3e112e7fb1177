/*
 * Reads and sets the text box's text and background colours through its palette roles Text and
 * Base, converting between QColors and colour numbers. It also runs the two menu choosers, which
 * preset the colour dialog with the current colour, apply the choice and store it under ColorFont
 * or ColorBack.
 */
#include "appearance/TextBoxColors.h"

#include "window/Colors.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
#include "platform/Platform.h"

namespace {
std::uint32_t colorOf(const TextBox &box, QPalette::ColorRole role) {
    // Only the Active group is read; setColor writes every group, so this read sees what setColor
    // wrote.
    return numberFromColor(box.palette().color(QPalette::Active, role));
}

void setColor(TextBox &box, QPalette::ColorRole role, std::uint32_t colour) {
    QPalette p = box.palette();
    p.setColor(role, colorFromNumber(colour)); // every colour group
    box.setPalette(p);
}
} // namespace

TextBoxColors::TextBoxColors(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuFontColor, [this] { mnuFontColor_Click(); });
    m_ctx.form.onClick(m_ctx.form.menus.mnuBackColor, [this] { mnuBackColor_Click(); });
}

std::uint32_t TextBoxColors::textColor(const TextBox &box) { return colorOf(box, QPalette::Text); }
void TextBoxColors::setTextColor(TextBox &box, std::uint32_t colour) { setColor(box, QPalette::Text, colour); }
std::uint32_t TextBoxColors::backColor(const TextBox &box) { return colorOf(box, QPalette::Base); }
void TextBoxColors::setBackColor(TextBox &box, std::uint32_t colour) { setColor(box, QPalette::Base, colour); }

void TextBoxColors::mnuFontColor_Click() { choose(QPalette::Text, setting::ColorFont); }

void TextBoxColors::mnuBackColor_Click() { choose(QPalette::Base, setting::ColorBack); }

void TextBoxColors::choose(QPalette::ColorRole role, const SettingKey &key) {
    TextBox &box = *m_ctx.form.textBox;
    const std::optional<QColor> chosen = m_ctx.platform.colorDialog(colorFromNumber(colorOf(box, role)));
    if (!chosen) return; // Cancel: nothing changes, nothing is stored
    std::uint32_t colour = numberFromColor(*chosen);
    // A stored 0 means "the skin's colour", so black is kept as 1, which looks the same.
    if (colour == 0) colour = 1;
    setColor(box, role, colour);
    // The stored number is read back from the palette after the change, as decimal text, so it is
    // the colour the box holds rather than the raw dialog value.
    m_ctx.settings.save(key, QString::number(colorOf(box, role)));
}
