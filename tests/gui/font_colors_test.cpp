/*
 * Tests the font and colour commands through the window's menu actions, with the fixture's
 * platform standing in for the choosers. Each trigger takes the next queued font or colour answer,
 * or acts as Cancel when none is queued. The result is read back from the text box and from the
 * stored keys via stored(). The last tests drive FontChooser directly, checking the sizes, faces
 * and styles it offers and the font it hands back.
 */
#include "LookFixture.h"

#include "platform/FontChooser.h"

#include <QAction>
#include <QFontDatabase>
#include <QLocale>
#include <QSet>

namespace {

class FontColorsTest : public LookFixture {
protected:
    // One test switches the default locale to Slovak, and resetting it to C keeps the number
    // formats in later tests as main() sets them.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The four font keys in the order name, size, bold, italic, as the tests compare them.
    QStringList fontKeys() const {
        return {stored(QStringLiteral("FontName")), stored(QStringLiteral("FontSize")), stored(QStringLiteral("FontBold")),
                stored(QStringLiteral("FontItalic"))};
    }
    static QFont font(const QString &family, double size, bool bold, bool italic) {
        QFont f(family);
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }
};

// The chooser is offered sizes 8 to 12, and bold and italic are stored as "True" and "False".
TEST_F(FontColorsTest, TheChosenFontIsAppliedAndStoredAsTheTextBoxReportsIt) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    platform.fontAnswers.push_back(font(QStringLiteral("DejaVu Serif"), 11, true, false));
    f.menus.mnuFontBox->trigger();

    ASSERT_EQ(platform.fontRanges.size(), 1u);
    EXPECT_EQ(platform.fontRanges[0], std::make_pair(8, 12));
    const QFont boxFont = f.textBox->font();
    EXPECT_EQ(boxFont.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(boxFont.pointSizeF(), 11.0);
    EXPECT_TRUE(boxFont.bold());
    EXPECT_FALSE(boxFont.italic());
    EXPECT_EQ(fontKeys(), (QStringList{"DejaVu Serif", "11", "True", "False"}));
}

TEST_F(FontColorsTest, TheStoredSizeIsWrittenInTheSystemsNumberFormatAndReadBackRounded) {
    // Under the Slovak locale the size 9.75 is stored with a decimal comma, as "9,75".
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    platform.fontAnswers.push_back(font(QStringLiteral("DejaVu Sans"), 9.75, false, true));
    f.menus.mnuFontBox->trigger();
    EXPECT_EQ(fontKeys(), (QStringList{"DejaVu Sans", "9,75", "False", "True"}));

    // The next start applies the size as the nearest whole number.
    makeForm();
    EXPECT_EQ(form->textBox->font().pointSizeF(), 10.0);
    EXPECT_TRUE(form->textBox->font().italic());
}

// Cancel still writes all four keys, here with the text box's starting font, whose size is stored
// as "8.25".
TEST_F(FontColorsTest, CancellingTheFontChooserRewritesTheKeysWithTheUnchangedFont) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    const QFont before = f.textBox->font();
    f.menus.mnuFontBox->trigger(); // no answer queued: Cancel
    EXPECT_EQ(f.textBox->font(), before);
    EXPECT_EQ(fontKeys(), (QStringList{"Tahoma", "8.25", "False", "False"}));
}

// A different font is chosen first so the reset is visible. o25 then sets Tahoma at 8 points and
// stores the size as "8", not "8.25".
TEST_F(FontColorsTest, TheDefaultFontIsTahomaEightRegular) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    platform.fontAnswers.push_back(font(QStringLiteral("DejaVu Serif"), 12, true, true));
    f.menus.mnuFontBox->trigger();

    f.menus.o25->trigger();

    const QFont boxFont = f.textBox->font();
    EXPECT_EQ(boxFont.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(boxFont.pointSizeF(), 8.0);
    EXPECT_FALSE(boxFont.bold());
    EXPECT_FALSE(boxFont.italic());
    EXPECT_EQ(fontKeys(), (QStringList{"Tahoma", "8", "False", "False"}));
}

// The two colour choosers behave alike, each on its own colour and key.
struct ColourCommand {
    const char *name;
    QAction *Menus::*item;
    const char *key;
    bool text; // the text colour, else the background
};
const ColourCommand kColourCommands[] = {
    {"text", &Menus::mnuFontColor, "ColorFont", true},
    {"background", &Menus::mnuBackColor, "ColorBack", false},
};

// The kept number holds red in its lowest byte and blue in its highest, so 0x12, 0x34, 0x56
// becomes 0x563412. Pure black is kept as 1, the same number as red 1, green 0, blue 0, and the
// key holds that number in decimal.
TEST_F(FontColorsTest, TheChosenColourIsAppliedAndStoredAndBlackBecomesOne) {
    const struct {
        QColor chosen;
        std::uint32_t kept;
    } choices[] = {{QColor(0x12, 0x34, 0x56), 0x563412}, {QColor(0, 0, 0), 1}, {QColor(1, 0, 0), 1}, {QColor(255, 255, 255), 0xFFFFFF}};
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    for (const ColourCommand &command : kColourCommands)
        for (const auto &choice : choices) {
            SCOPED_TRACE(std::string(command.name) + " " + choice.chosen.name().toStdString());
            platform.colorAnswers.push_back(choice.chosen);
            (f.menus.*command.item)->trigger();
            EXPECT_EQ(command.text ? boxText() : boxBack(), choice.kept);
            EXPECT_EQ(stored(QString::fromLatin1(command.key)), QString::number(choice.kept));
        }
}

// stored() gives "<absent>" here, so a cancelled colour choice writes no key at all, unlike a
// cancelled font choice.
TEST_F(FontColorsTest, CancellingAColourChooserChangesAndStoresNothing) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    for (const ColourCommand &command : kColourCommands) {
        SCOPED_TRACE(command.name);
        const std::uint32_t text = boxText(), back = boxBack();
        (f.menus.*command.item)->trigger(); // no answer queued: Cancel
        EXPECT_EQ(boxText(), text);
        EXPECT_EQ(boxBack(), back);
        EXPECT_EQ(stored(QString::fromLatin1(command.key)), QStringLiteral("<absent>"));
    }
}

// Each chooser is answered with the colour already in force: 1 for the text and 0xC0FFC0 for the
// background. That still writes the keys, and skin 6 then leaves both colours as stored.
TEST_F(FontColorsTest, ChoosingTheColourInForceStillStoresItSoItOutlivesSkinChanges) {
    MainWindow &f = makeForm(); // skin 1: black on light green
    [[maybe_unused]] const AppContext &s = state();
    for (const ColourCommand &command : kColourCommands) {
        platform.colorAnswers.push_back(colorFromNumber(command.text ? boxText() : boxBack()));
        (f.menus.*command.item)->trigger();
    }
    EXPECT_EQ(stored(QStringLiteral("ColorFont")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("ColorBack")), QString::number(0xC0FFC0));
    f.menus.mnuSk[6]->trigger(); // white on blue, were it not for the stored colours
    EXPECT_EQ(boxText(), 1u);
    EXPECT_EQ(boxBack(), 0xC0FFC0u);
}

// The chooser behind the font command on the desktop.
TEST(FontChooserTest, OffersOnlyWholeSizesOfTheRangeWhateverThePresetSize) {
    // The size list is always 8 to 12, and the preset is rounded and then clamped into it: 6 gives
    // 8, 8.25 gives 8, 10 stays 10, and 20 gives 12.
    for (double preset : {6.0, 8.25, 10.0, 20.0}) {
        SCOPED_TRACE(preset);
        QFont initial(QStringLiteral("DejaVu Sans"));
        initial.setPointSizeF(preset);
        FontChooser chooser(initial, 8, 12);
        EXPECT_EQ(chooser.sizes(), (QList<int>{8, 9, 10, 11, 12}));
        EXPECT_EQ(chooser.selectedFont().pointSizeF(), qBound(8.0, double(qRound(preset)), 12.0));
    }
}

// Family names must be unique and carry no bracketed part, and no family may list Symbol among its
// writing systems.
TEST(FontChooserTest, ListsEachTextFaceOnceByItsNameAndNoSymbolFont) {
    FontChooser chooser(QFont(QStringLiteral("DejaVu Sans")), 8, 12);
    const QStringList families = chooser.families();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(QSet<QString>(families.begin(), families.end()).size(), families.size());
    for (const QString &family : families) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_FALSE(family.contains(QLatin1Char('[')));
        EXPECT_FALSE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol));
    }
}

// For every face of a family, the database's bold flag and whether its style is other than normal
// are joined as two digits, such as "10" for bold upright. Each of the four captions must be
// offered exactly when a face with its pair exists.
TEST(FontChooserTest, OffersOnlyTheStylesAFaceReallyHas) {
    QFont initial(QStringLiteral("DejaVu Sans"));
    FontChooser chooser(initial, 8, 12);
    ASSERT_FALSE(chooser.families().isEmpty());
    for (const QString &family : chooser.families()) {
        SCOPED_TRACE(family.toStdString());
        chooser.selectFamily(family);
        QStringList real;
        for (const QString &face : QFontDatabase::styles(family))
            real << (QStringLiteral("%1%2").arg(QFontDatabase::bold(family, face))
                         .arg(QFontDatabase::font(family, face, 12).style() != QFont::StyleNormal));
        const QStringList offered = chooser.styles();
        const std::pair<const char *, const char *> flags[] = {
            {"Normálne", "00"}, {"Kurzíva", "01"}, {"Tučné", "10"}, {"Tučná kurzíva", "11"}};
        for (const auto &[caption, pair] : flags)
            EXPECT_EQ(offered.contains(QString::fromUtf8(caption)), real.contains(QString::fromLatin1(pair))) << caption;
    }
}

// selectStyle takes bold then italic, both true here, and selectSize(11) replaces the preset 8.25.
TEST(FontChooserTest, GivesBackTheChosenFaceStyleAndSize) {
    QFont initial(QStringLiteral("DejaVu Sans"));
    initial.setPointSizeF(8.25);
    FontChooser chooser(initial, 8, 12);
    ASSERT_TRUE(chooser.families().contains(QStringLiteral("DejaVu Sans")));
    chooser.selectFamily(QStringLiteral("DejaVu Sans"));
    chooser.selectStyle(true, true);
    chooser.selectSize(11);
    const QFont chosen = chooser.selectedFont();
    EXPECT_EQ(chosen.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(chosen.bold());
    EXPECT_TRUE(chosen.italic());
    EXPECT_EQ(chosen.pointSizeF(), 11.0);
}

} // namespace
