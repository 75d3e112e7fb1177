/*
 * Tests how hiding the progress bar and the last-file line moves the window and its controls.
 * Positions are read in twips through topOf and windowHeight and compared as whole Layout values.
 * Each hide or show comes from triggering mnuProgress or mnuInf, which also relabel the item and
 * store a key. A fresh makeForm must bring the stored layout back, and the classic-bar item
 * switches the bar's segmented look.
 */
#include "LookFixture.h"

#include "window/BackgroundWidget.h"
#include "appearance/ProgressBarLook.h"

#include <QAction>
#include <QProgressBar>

namespace {

// The main window's layout in twips, and which rows show.
struct Layout {
    // Tops in twips of the last-file line, text box, bar, status line and three counters, plus the
    // window height.
    int height, lastFileLine, textBox, progressBar, statusLine, charCounter, selectionCounter, lineCounter;
    bool barShown, lastFileShown;
    bool operator==(const Layout &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Layout &l) {
    return os << "height " << l.height << ", last file " << l.lastFileLine << ", text box " << l.textBox << ", bar "
              << l.progressBar << ", status/counters " << l.statusLine << '/' << l.charCounter << '/' << l.selectionCounter
              << '/' << l.lineCounter << (l.barShown ? ", bar shown" : ", bar hidden")
              << (l.lastFileShown ? ", last file shown" : ", last file hidden");
}

constexpr Layout kDesign{5310, 30, 240, 4755, 5040, 5040, 5040, 5040, true, true};
// Hiding the bar alone takes 290 off the height and lifts the status line and counters by 250,
// from 5040 to 4790. The hidden bar keeps its top at 4755.
constexpr Layout kBarHidden{5020, 30, 240, 4755, 4790, 4790, 4790, 4790, false, true};
// Hiding the last-file line alone moves the text box, bar and labels up by 120 and takes 120 off
// the height.
constexpr Layout kLastFileHidden{5190, 30, 120, 4635, 4920, 4920, 4920, 4920, true, false};
// Both rows hidden: 410 lower, the text box at 120, the labels 370 higher.
constexpr Layout kBothHidden{4900, 30, 120, 4635, 4670, 4670, 4670, 4670, false, false};

class LayoutTest : public LookFixture {
protected:
    // Reads the live form on each call, so comparing two calls shows how a command moved things.
    Layout layout() const {
        const MainWindow &f = *form;
        return {f.windowHeight(),  f.topOf(f.lastFileLine), f.topOf(f.textBox), f.topOf(f.progressBar), f.topOf(f.statusLine),
                f.topOf(f.charCounter), f.topOf(f.selectionCounter), f.topOf(f.lineCounter), !f.progressBar->isHidden(),
                !f.lastFileLine->isHidden()};
    }
};

// Each sequence triggers each command an even number of times on a fresh form, so it must end at
// kDesign with both items back on their hide captions.
TEST_F(LayoutTest, HidingAndShowingInAnyOrderReturnsToTheExactDesign) {
    enum Cmd { Bar, Info };
    const std::vector<std::vector<Cmd>> sequences = {
        {Bar, Bar}, {Info, Info}, {Bar, Info, Bar, Info}, {Bar, Info, Info, Bar}, {Info, Bar, Info, Bar},
        {Info, Bar, Bar, Info}, {Bar, Bar, Info, Bar, Info, Info, Bar, Info},
    };
    for (const auto &sequence : sequences) {
        SCOPED_TRACE(::testing::PrintToString(sequence));
        MainWindow &f = makeForm();
        [[maybe_unused]] const AppContext &s = state();
        ASSERT_EQ(layout(), kDesign);
        for (Cmd c : sequence) (c == Bar ? f.menus.mnuProgress : f.menus.mnuInf)->trigger();
        EXPECT_EQ(layout(), kDesign);
        EXPECT_EQ(f.menus.mnuProgress->text(), QStringLiteral("&Skryť indikátor priebehu"));
        EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Skryť info o &poslednom súbore"));
        EXPECT_TRUE(f.menus.mnuStandardP->isEnabled());
    }
}

// Showing the bar again while the line stays hidden gives kLastFileHidden, and the stored
// Skryt_info turns back to "0" once the line shows.
TEST_F(LayoutTest, EachRowHiddenAloneAndBothTogetherInEitherOrder) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuProgress->trigger();
    EXPECT_EQ(layout(), kBarHidden);
    EXPECT_EQ(stored(QStringLiteral("Skryt_indikator")), QStringLiteral("1"));
    EXPECT_EQ(f.menus.mnuProgress->text(), QStringLiteral("&Zobraziť indikátor priebehu"));
    f.menus.mnuInf->trigger();
    EXPECT_EQ(layout(), kBothHidden);
    EXPECT_EQ(stored(QStringLiteral("Skryt_info")), QStringLiteral("1"));
    EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Zobraziť info o &poslednom súbore"));

    f.menus.mnuProgress->trigger();
    EXPECT_EQ(layout(), kLastFileHidden);
    f.menus.mnuProgress->trigger();
    EXPECT_EQ(layout(), kBothHidden);
    f.menus.mnuInf->trigger();
    EXPECT_EQ(layout(), kBarHidden);
    EXPECT_EQ(stored(QStringLiteral("Skryt_info")), QStringLiteral("0"));
}

// The twips layout is also applied in pixels through the form's Twips converter, checked here for
// kBothHidden.
TEST_F(LayoutTest, TheWindowAndControlsMoveOnTheScreenToo) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuProgress->trigger();
    f.menus.mnuInf->trigger();
    const Twips &t = f.twips();
    EXPECT_EQ(f.background->height(), t.toPixels(4900));
    EXPECT_EQ(f.textBox->y(), t.toPixels(120));
    EXPECT_EQ(f.charCounter->y(), t.toPixels(4670));
    EXPECT_EQ(f.progressBar->y(), t.toPixels(4635));
}

// The next makeForm reads the stored keys, so both rows start hidden.
TEST_F(LayoutTest, TheStoredLayoutComesBackAtTheNextStart) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuInf->trigger();
    f.menus.mnuProgress->trigger();
    f.menus.mnuStandardP->trigger();
    makeForm();
    EXPECT_EQ(layout(), kBothHidden);
}

// While the bar is hidden the item is disabled yet keeps its check and the segmented look, and
// Klasicky_indikator follows each toggle as "1" or "0".
TEST_F(LayoutTest, TheClassicBarSwitchesLookAndIsDisabledButKeptWhileTheBarIsHidden) {
    MainWindow &f = makeForm(); // first start: smooth bar, item unchecked
    [[maybe_unused]] const AppContext &s = state();
    QAction *classic = f.menus.mnuStandardP;
    ASSERT_FALSE(classic->isChecked());
    ASSERT_FALSE(progress_bar_look::isSegmented(*f.progressBar));

    classic->trigger();
    EXPECT_TRUE(classic->isChecked());
    EXPECT_TRUE(progress_bar_look::isSegmented(*f.progressBar));
    EXPECT_EQ(stored(QStringLiteral("Klasicky_indikator")), QStringLiteral("1"));

    f.menus.mnuProgress->trigger();
    EXPECT_FALSE(classic->isEnabled());
    EXPECT_TRUE(classic->isChecked());
    EXPECT_TRUE(progress_bar_look::isSegmented(*f.progressBar));
    f.menus.mnuProgress->trigger();
    EXPECT_TRUE(classic->isEnabled());

    classic->trigger();
    EXPECT_FALSE(classic->isChecked());
    EXPECT_FALSE(progress_bar_look::isSegmented(*f.progressBar));
    EXPECT_EQ(stored(QStringLiteral("Klasicky_indikator")), QStringLiteral("0"));
}

} // namespace
