#include "appearance/TextBoxFont.h"

#include "app/Fonts.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "core/numbers.h"
#include "platform/Platform.h"

#include <QFont>

namespace {
const QString kSection = QStringLiteral("Nastavenia");
}

TextBoxFont::TextBoxFont(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuFontBox, [this] { mnuFontBox_Click(); });
    form.onClick(form.menus.o25, [this] { o25_Click(); });
}

QFont TextBoxFont::withFace(QFont font, const QString &family) {
    if (font.family().compare(family, Qt::CaseInsensitive) != 0) font.setFamilies({family});
    return font;
}

void TextBoxFont::mnuFontBox_Click() {
    TextBox &box = *m_form.txtNote;
    const QFont current = box.font();
    // Cancel hands back the font the chooser was preset with, so the box
    // keeps its font and the keys are written all the same.
    const QFont chosen = m_form.platform().fontDialog(current, kSmallestSize, kLargestSize).value_or(current);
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
    m_form.txtNote->setFont(font);
    storeFont();
}

void TextBoxFont::storeFont() {
    const QFont font = m_form.txtNote->font();
    m_form.saveSetting(kSection, QStringLiteral("FontName"), font.family());
    m_form.saveSetting(kSection, QStringLiteral("FontSize"),
                       QString::fromStdString(zk::formatNumber(font.pointSizeF(), SettingsStore::decimalSeparator())));
    m_form.saveSetting(kSection, QStringLiteral("FontBold"), SettingsStore::fromBool(font.bold()));
    m_form.saveSetting(kSection, QStringLiteral("FontItalic"), SettingsStore::fromBool(font.italic()));
}
