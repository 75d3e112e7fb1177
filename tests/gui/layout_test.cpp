#include "LookFixture.h"

#include "app/BackgroundWidget.h"
#include "appearance/ProgressBarLook.h"

#include <QAction>
#include <QProgressBar>

namespace {

// The main window's layout in twips, and which rows show.
struct Layout {
    int height, label2, txtNote, progressBar, label1, label3, label4, label5;
    bool barShown, lastFileShown;
    bool operator==(const Layout &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Layout &l) {
    return os << "height " << l.height << ", Label2 " << l.label2 << ", txtNote " << l.txtNote << ", ProgressBar1 "
              << l.progressBar << ", Label1/3/4/5 " << l.label1 << '/' << l.label3 << '/' << l.label4 << '/' << l.label5
              << (l.barShown ? ", bar shown" : ", bar hidden") << (l.lastFileShown ? ", Label2 shown" : ", Label2 hidden");
}

constexpr Layout kDesign{5310, 30, 240, 4755, 5040, 5040, 5040, 5040, true, true};
constexpr Layout kBarHidden{5020, 30, 240, 4755, 4790, 4790, 4790, 4790, false, true};
constexpr Layout kLastFileHidden{5190, 30, 120, 4635, 4920, 4920, 4920, 4920, true, false};
// Both rows hidden: 410 lower, the text box at 120, the labels 370 higher.
constexpr Layout kBothHidden{4900, 30, 120, 4635, 4670, 4670, 4670, 4670, false, false};

class LayoutTest : public LookFixture {
protected:
    Layout layout() const {
        const Form1 &f = *form;
        return {f.windowHeight(),  f.topOf(f.Label2), f.topOf(f.txtNote), f.topOf(f.ProgressBar1), f.topOf(f.Label1),
                f.topOf(f.Label3), f.topOf(f.Label4), f.topOf(f.Label5), !f.ProgressBar1->isHidden(),
                !f.Label2->isHidden()};
    }
};

TEST_F(LayoutTest, HidingAndShowingInAnyOrderReturnsToTheExactDesign) {
    enum Cmd { Bar, Info };
    const std::vector<std::vector<Cmd>> sequences = {
        {Bar, Bar}, {Info, Info}, {Bar, Info, Bar, Info}, {Bar, Info, Info, Bar}, {Info, Bar, Info, Bar},
        {Info, Bar, Bar, Info}, {Bar, Bar, Info, Bar, Info, Info, Bar, Info},
    };
    for (const auto &sequence : sequences) {
        SCOPED_TRACE(::testing::PrintToString(sequence));
        Form1 &f = makeForm();
        [[maybe_unused]] const AppContext &s = state();
        ASSERT_EQ(layout(), kDesign);
        for (Cmd c : sequence) (c == Bar ? f.menus.mnuProgress : f.menus.mnuInf)->trigger();
        EXPECT_EQ(layout(), kDesign);
        EXPECT_EQ(f.menus.mnuProgress->text(), QStringLiteral("&Skryť indikátor priebehu"));
        EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Skryť info o &poslednom súbore"));
        EXPECT_TRUE(f.menus.mnuStandardP->isEnabled());
    }
}

TEST_F(LayoutTest, EachRowHiddenAloneAndBothTogetherInEitherOrder) {
    Form1 &f = makeForm();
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

TEST_F(LayoutTest, TheWindowAndControlsMoveOnTheScreenToo) {
    Form1 &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuProgress->trigger();
    f.menus.mnuInf->trigger();
    const Twips &t = f.twips();
    EXPECT_EQ(f.background->height(), t.toPixels(4900));
    EXPECT_EQ(f.txtNote->y(), t.toPixels(120));
    EXPECT_EQ(f.Label3->y(), t.toPixels(4670));
    EXPECT_EQ(f.ProgressBar1->y(), t.toPixels(4635));
}

TEST_F(LayoutTest, TheStoredLayoutComesBackAtTheNextStart) {
    Form1 &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    f.menus.mnuInf->trigger();
    f.menus.mnuProgress->trigger();
    f.menus.mnuStandardP->trigger();
    makeForm();
    EXPECT_EQ(layout(), kBothHidden);
}

TEST_F(LayoutTest, TheClassicBarSwitchesLookAndIsDisabledButKeptWhileTheBarIsHidden) {
    Form1 &f = makeForm(); // first start: smooth bar, item unchecked
    [[maybe_unused]] const AppContext &s = state();
    QAction *classic = f.menus.mnuStandardP;
    ASSERT_FALSE(classic->isChecked());
    ASSERT_FALSE(progress_bar_look::isSegmented(*f.ProgressBar1));

    classic->trigger();
    EXPECT_TRUE(classic->isChecked());
    EXPECT_TRUE(progress_bar_look::isSegmented(*f.ProgressBar1));
    EXPECT_EQ(stored(QStringLiteral("Klasicky_indikator")), QStringLiteral("1"));

    f.menus.mnuProgress->trigger();
    EXPECT_FALSE(classic->isEnabled());
    EXPECT_TRUE(classic->isChecked());
    EXPECT_TRUE(progress_bar_look::isSegmented(*f.ProgressBar1));
    f.menus.mnuProgress->trigger();
    EXPECT_TRUE(classic->isEnabled());

    classic->trigger();
    EXPECT_FALSE(classic->isChecked());
    EXPECT_FALSE(progress_bar_look::isSegmented(*f.ProgressBar1));
    EXPECT_EQ(stored(QStringLiteral("Klasicky_indikator")), QStringLiteral("0"));
}

} // namespace
