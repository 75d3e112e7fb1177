/*
 * Applies a chosen or default font to the text box, then writes its family, size, bold and italic
 * keys from the font the box reports. The chooser's result is merged into the current font, so the
 * current font's other attributes carry over.
 */
#include "appearance/TextBoxFont.h"

#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
#include "core/numbers.h"
#include "platform/Platform.h"

#include <QFont>

TextBoxFont::TextBoxFont(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuFontBox, [this] { mnuFontBox_Click(); });
    m_ctx.form.onClick(m_ctx.form.menus.o25, [this] { o25_Click(); });
}

QFont TextBoxFont::withFace(QFont font, const QString &family) {
    // The face is replaced only when the names differ beyond case: a current "Arial" with a chosen
    // "arial" keeps the font as it was.
    if (font.family().compare(family, Qt::CaseInsensitive) != 0) font.setFamilies({family});
    return font;
}

void TextBoxFont::mnuFontBox_Click() {
    TextBox &box = *m_ctx.form.textBox;
    const QFont current = box.font();
    // Cancel hands back the font the chooser was preset with, so the box
    // keeps its font and the keys are written all the same.
    const QFont chosen = m_ctx.platform.fontDialog(current, kSmallestSize, kLargestSize).value_or(current);
    // Only the family, size, bold and italic come from the chooser; everything else stays from the
    // current font.
    QFont font = withFace(current, chosen.family());
    font.setPointSizeF(chosen.pointSizeF());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    box.setFont(font);
    storeFont();
}

void TextBoxFont::o25_Click() {
    QFont font = designTextFont();
    font.setPointSizeF(8);
    font.setBold(false);
    font.setItalic(false);
    m_ctx.form.textBox->setFont(font);
    storeFont();
}

void TextBoxFont::storeFont() {
    const QFont font = m_ctx.form.textBox->font();
    SettingsStore &settings = m_ctx.settings;
    settings.save(setting::FontName, font.family());
    settings.save(setting::FontSize,
                  QString::fromStdString(zk::formatNumber(font.pointSizeF(), SettingsStore::decimalSeparator())));
    settings.save(setting::FontBold, SettingsStore::fromBool(font.bold()));
    settings.save(setting::FontItalic, SettingsStore::fromBool(font.italic()));
}
