/*
 * Drives the main window's skin menu items and checks what each skin changes: the status labels'
 * and text box's colours, the background picture, the checked item and the stored Skin/Akt_skin
 * number. Before each test the fixture writes nine pictures of distinct sizes, so the shown
 * picture's size tells which skin's file was loaded. Later tests cover the stored ColorFont and
 * ColorBack overrides, the command that drops them, and what happens when a picture file is
 * missing or unreadable. The last test shows that WindowSkin hands out the picture decoded when
 * the skin was chosen.
 */
#include "LookFixture.h"

#include "window/BackgroundWidget.h"
#include "appearance/WindowSkin.h"

#include <QAction>

namespace {

// What each skin paints on the main window: the status labels' text and the
// text box's text and background (0xBBGGRR).
struct SkinLook {
    // The skin number: the index into mnuSk and the digit in SkinN.skn.
    int n;
    // In 0xBBGGRR order: skin 6's boxBack 0xFF8080 is blue 0xFF with red and green 0x80, a light
    // blue.
    std::uint32_t labels, boxText, boxBack;
};
// Ordered by skin number, so kLooks[n - 1] is skin n. Skin 4's boxBack 0x00C0C0 has no blue and
// red and green at 0xC0, which is the yellow named in the ColorFont test.
const SkinLook kLooks[] = {
    {1, 0x000000, 0x000000, 0xC0FFC0}, {2, 0xFFFFFF, 0x000000, 0xC0C0C0}, {3, 0x000000, 0x000000, 0xC0C0FF},
    {4, 0x000000, 0xFFFFFF, 0x00C0C0}, {5, 0xFFFFFF, 0x000000, 0xFFC0C0}, {6, 0x000000, 0xFFFFFF, 0xFF8080},
    {7, 0xFFFFFF, 0x000000, 0xC0E0FF}, {8, 0x000000, 0x000000, 0xE0E0E0}, {9, 0x000000, 0x000000, 0xFFC0FF},
};

class SkinsTest : public LookFixture {
protected:
    // The base set-up runs first. Each picture's hue steps by 36 degrees per skin, so the nine
    // colours also differ.
    void SetUp() override {
        LookFixture::SetUp();
        // Each skin's picture has its own size and colour, to tell them apart.
        for (int n = 1; n <= 9; ++n) writeSkinPicture(n, QSize(30 + n, 20 + n), QColor::fromHsv(n * 36, 200, 200));
    }
    // Must match the size formula in SetUp: skin 5 gives 35 x 25. Tests that rewrite a picture
    // afterwards still compare against this value.
    QSize pictureSize(int n) const { return QSize(30 + n, 20 + n); }
};

// skin() carries a leading slash and pictureFileName() does not. Exactly one menu item may be
// checked after each change.
TEST_F(SkinsTest, EachSkinPaintsTheMainWindowChecksItsItemAndIsStored) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    for (const SkinLook &look : kLooks) {
        SCOPED_TRACE(look.n);
        f.menus.mnuSk[look.n]->trigger();
        EXPECT_EQ(s.skin.skin(), QStringLiteral("/Skin%1.skn").arg(look.n));
        EXPECT_EQ(s.skin.pictureFileName(), QStringLiteral("Skin%1.skn").arg(look.n));
        EXPECT_EQ(f.background->picture().size(), pictureSize(look.n));
        for (const QWidget *label : {f.statusLine, f.lastFileLine, f.charCounter, f.selectionCounter, f.lineCounter})
            EXPECT_EQ(textColor(label), look.labels) << label->objectName().toStdString();
        EXPECT_EQ(boxText(), look.boxText);
        EXPECT_EQ(boxBack(), look.boxBack);
        EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[look.n]});
        EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QString::number(look.n));
    }
    // Nine skin changes in a row raise no message box.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SkinsTest, SkinTwoPaintsTheStatusLabelsWhiteAndItsSeparatorLinesBlue) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[2]->trigger();
    EXPECT_EQ(textColor(f.statusLine), 0xFFFFFFu);
    EXPECT_EQ(s.skin.colors().farba_textu, 0xFFFFFFu);
    // 0xFF8080 in blue-green-red order is the light blue of the separator lines.
    EXPECT_EQ(s.skin.colors().farba_line1, 0xFF8080u);
}

TEST_F(SkinsTest, ThePictureIsDrawnAtItsNaturalSizeFromTheTopLeftCorner) {
    // Light, so that the black texts need no plates over it.
    writeSkinPicture(3, QSize(40, 30), QColor(170, 190, 250));
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[3]->trigger();
    // The window's own painting, without the controls standing on it.
    QImage shown(f.background->size(), QImage::Format_RGB32);
    // Only the window's background is painted, so child widgets cannot cover the sampled pixels.
    f.background->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(170, 190, 250));
    // The 40 x 30 picture covers x 0 to 39 and y 0 to 29, so (39, 29) is its last pixel.
    EXPECT_EQ(shown.pixelColor(39, 29), QColor(170, 190, 250));
    // Beyond the picture the window's own colour: neither stretched nor tiled.
    EXPECT_EQ(shown.pixelColor(41, 5), QColor(192, 255, 192));
    EXPECT_EQ(shown.pixelColor(5, 31), QColor(192, 255, 192));
    // These points lie right of, below and diagonally past the picture. A stretched or tiled
    // picture would show its own colour there.
    EXPECT_EQ(shown.pixelColor(45, 35), QColor(192, 255, 192));
}

TEST_F(SkinsTest, AStoredCustomColourSurvivesEverySkinChange) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    // The scripted colour dialog answers with red 0x12, green 0x34, blue 0x56, which is stored as
    // 0x563412.
    platform.colorAnswers.push_back(QColor(0x12, 0x34, 0x56));
    f.menus.mnuFontColor->trigger();
    // Skins 4 and 6 have white box text and skin 2 black, so the custom colour must win over both.
    for (int n : {4, 6, 2}) {
        SCOPED_TRACE(n);
        f.menus.mnuSk[n]->trigger();
        EXPECT_EQ(boxText(), 0x563412u);
        // The background has no custom colour: the skin's.
        EXPECT_EQ(boxBack(), kLooks[n - 1].boxBack);
    }
}

TEST_F(SkinsTest, StoredCustomColoursApplyFromOneUpAndZeroMeansTheSkins) {
    preset(QStringLiteral("ColorFont"), QStringLiteral("1"));
    preset(QStringLiteral("ColorBack"), QStringLiteral("0"));
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    // ColorFont=1 overrides the text colour, while ColorBack=0 falls back to the skin's colour.
    f.menus.mnuSk[4]->trigger(); // white text on yellow, were it not for ColorFont
    EXPECT_EQ(boxText(), 1u);
    EXPECT_EQ(boxBack(), 0x00C0C0u);
}

TEST_F(SkinsTest, AStoredColourThatIsNoColourNumberLeavesTheSkinsColour) {
    preset(QStringLiteral("ColorFont"), QStringLiteral("modrá"));
    // 99999999 is above 0xFFFFFF (16777215), so it counts as no colour.
    preset(QStringLiteral("ColorBack"), QStringLiteral("99999999"));
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[6]->trigger();
    EXPECT_EQ(boxText(), 0xFFFFFFu);
    EXPECT_EQ(boxBack(), 0xFF8080u);
}

TEST_F(SkinsTest, OriginalSkinColoursDropTheCustomColoursForGood) {
    preset(QStringLiteral("ColorFont"), QString::number(0x0000FF));
    preset(QStringLiteral("ColorBack"), QString::number(0x00FFFF));
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[5]->trigger();
    ASSERT_EQ(boxText(), 0x0000FFu);

    // The command writes 0 to both keys. That is why the later change to skin 4 shows that skin's
    // own white on yellow.
    f.menus.mnuPovSK->trigger();
    EXPECT_EQ(boxText(), 0x000000u);
    EXPECT_EQ(boxBack(), 0xFFC0C0u);
    EXPECT_EQ(stored(QStringLiteral("ColorFont")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("ColorBack")), QStringLiteral("0"));

    f.menus.mnuSk[4]->trigger();
    EXPECT_EQ(boxText(), 0xFFFFFFu);
    EXPECT_EQ(boxBack(), 0x00C0C0u);
}

// Choosing the checked item again still rereads ColorBack and overwrites the preset Akt_skin 7
// with 2.
TEST_F(SkinsTest, ChoosingTheCheckedSkinAgainRepaintsAndStoresIt) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[2]->trigger();
    preset(QStringLiteral("ColorBack"), QString::number(0x123456));
    preset(QStringLiteral("Akt_skin"), QStringLiteral("7"), QStringLiteral("Skin"));
    f.menus.mnuSk[2]->trigger();
    EXPECT_TRUE(f.menus.mnuSk[2]->isChecked());
    EXPECT_EQ(boxBack(), 0x123456u);
    EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QStringLiteral("2"));
}

TEST_F(SkinsTest, AMissingPictureAfterStartupIsReportedAndThePreviousSkinStays) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[2]->trigger();
    // An equal cacheKey afterwards proves the old picture was kept rather than reloaded.
    const qint64 picture = f.background->picture().cacheKey();
    removeProgramFile(QStringLiteral("Skin3.skn"));

    f.menus.mnuSk[3]->trigger();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Chýba súbor: Skin3.skn. Preto bude obnovený predchádzajúci skin."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Chýba Skin3.skn"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(s.skin.skin(), QStringLiteral("/Skin2.skn"));
    EXPECT_EQ(f.background->picture().cacheKey(), picture);
    EXPECT_EQ(s.skin.colors().farba_textu, 0xFFFFFFu);
    EXPECT_EQ(textColor(f.charCounter), 0xFFFFFFu);
    EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[2]});
    EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QStringLiteral("2"));
    // A window opened afterwards takes the skin in force.
    EXPECT_EQ(WindowSkin(s.skin).picture().size(), pictureSize(2));
}

// Unlike a missing file, an unreadable one raises no message.
TEST_F(SkinsTest, APictureThatCannotBeReadChangesNothingAndSaysNothing) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[5]->trigger();
    writeProgramFile(QStringLiteral("Skin8.skn"), "no picture here");

    f.menus.mnuSk[8]->trigger();

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(f.background->picture().size(), pictureSize(5));
    EXPECT_EQ(s.skin.colors().farba_textboxu, 0xFFC0C0u);
    EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[5]});
    EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QStringLiteral("5"));
    // The auxiliary windows still open on the picture in force.
    EXPECT_EQ(WindowSkin(s.skin).picture().size(), pictureSize(5));
}

TEST_F(SkinsTest, AuxiliaryWindowsShareThePictureDecodedWhenTheSkinWasChosen) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuSk[7]->trigger();
    const qint64 decoded = f.background->picture().cacheKey();
    // Edited or gone since it was chosen: the windows show the picture decoded then.
    writeSkinPicture(7, QSize(12, 9), Qt::black);
    // The file now holds a 12 x 9 picture, but the size from when the skin was chosen is still
    // returned.
    EXPECT_EQ(WindowSkin(s.skin).picture().size(), pictureSize(7));
    EXPECT_EQ(WindowSkin(s.skin).picture().cacheKey(), decoded);
    removeProgramFile(QStringLiteral("Skin7.skn"));
    EXPECT_EQ(WindowSkin(s.skin).picture().size(), pictureSize(7));
}

} // namespace
