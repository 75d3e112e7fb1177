/*
 * Checks the tips window against a tips file written before each opening. Next Tip must draw a
 * different line each time and reach every line, and Enter asks for another tip. Empty, endless
 * and missing files and files of fewer than two tips are covered, as are the startup check box,
 * the menu item, OK and Escape, the title reveal and the skin. Most tests go through open(), which
 * stores the startup choice as off before building the main window, so the menu item creates the
 * window. The startup tests clear the store instead, and with no stored choice the main window
 * opens the tips window itself.
 */
#include "LookFixture.h"

#include "window/BackgroundWidget.h"
#include "dialogs/TitleReveal.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// Fixture that adds an opener for the tips window and two helpers that read the shown tip and
// click Next Tip.
class TipsTest : public LookFixture {
protected:
    // Opens the window through its menu item after a start without it.
    TipsWindow &open() {
        // With "Tipy" stored as "0" the start does not open the window, so the menu trigger below
        // is what creates it.
        preset(QStringLiteral("Tipy"), QStringLiteral("0"));
        MainWindow &f = makeForm();
        [[maybe_unused]] const AppContext &s = state();
        f.menus.mnuTipy->trigger();
        TipsWindow *w = tipsWindow();
        // EXPECT rather than ASSERT, because gtest's fatal assertions return void and cannot stand
        // in a function that returns a reference.
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static QString tip(const TipsWindow &w) { return w.lblTipText->text(); }
    static void nextTip(TipsWindow &w) { QTest::mouseClick(w.cmdNextTip, Qt::LeftButton); }
};

// Three files: two lines ending in a line break, five lines with none after the last, and seven
// lines.
TEST_F(TipsTest, NextTipNeverShowsTheSameTipTwiceInARowAndReachesEveryTip) {
    for (const QByteArray file : {"jeden\r\ndva\r\n", "jeden\r\ndva\r\ntri\r\nštyri\r\npäť", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n"}) {
        SCOPED_TRACE(file.toStdString());
        writeTips(file.constData());
        TipsWindow &w = open();
        // Lines are the CRLF pairs plus one unless the file ends in one. For example,
        // "jeden\r\ndva\r\n" has 2 pairs and ends in one, so 2 lines; the five-tip file has 4
        // pairs and no final one, so 4 + 1 = 5.
        const int lines = static_cast<int>(file.count("\r\n") + (file.endsWith("\r\n") ? 0 : 1));
        EXPECT_EQ(w.tipCount, lines);
        ASSERT_TRUE(w.cmdNextTip->isEnabled());
        // The set starts with the tip shown on opening, which also counts toward reaching every
        // line.
        QSet<QString> seen{tip(w)};
        // Three hundred clicks give each line many chances to come up; a draw that never picked
        // one line would leave the set short of the line count.
        for (int i = 0; i < 300; ++i) {
            const QString before = tip(w);
            nextTip(w);
            ASSERT_NE(tip(w), before) << "click " << i;
            // The index of the shown tip must stay within 0 to lines - 1 after every click.
            ASSERT_GE(w.shownTip, 0);
            ASSERT_LT(w.shownTip, lines);
            seen << tip(w);
        }
        EXPECT_EQ(seen.size(), lines);
    }
}

// With only two tips, any new tip is the other one, so Enter must have changed the label.
TEST_F(TipsTest, EnterAsksForAnotherTip) {
    writeTips("jeden\r\ndva\r\n");
    TipsWindow &w = open();
    const QString before = tip(w);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_NE(tip(w), before);
}

// "Prvý tip\r\n\r\n" holds two pairs and ends in one, so it counts as 2 tips, the second empty;
// one click from either shows the other.
TEST_F(TipsTest, AnEmptyLineIsATipAndCanBeShown) {
    writeTips("Prvý tip\r\n\r\n");
    TipsWindow &w = open();
    ASSERT_EQ(w.tipCount, 2);
    QStringList shown{tip(w)};
    nextTip(w);
    shown << tip(w);
    EXPECT_TRUE(shown.contains(QString())) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Prvý tip")));
}

TEST_F(TipsTest, TipsAreCodePageTextShownWhole) {
    writeTips("Klávesa F2 zakóduje text; Ctrl+A vloží značku <nekodovat>.\r\n");
    TipsWindow &w = open();
    // The angle brackets come through as typed, so the label does not treat the line as markup.
    EXPECT_EQ(tip(w), QStringLiteral("Klávesa F2 zakóduje text; Ctrl+A vloží značku <nekodovat>."));
    EXPECT_TRUE(w.lblTipText->wordWrap());
}

TEST_F(TipsTest, AnEndlessLineShowsOnlyItsBeginning) {
    // A damaged file of one line as long as a tips file may be: the window
    // opens at once.
    writeTips(std::string(static_cast<std::size_t>(TipsWindow::kLargestFile), 'a').c_str());
    TipsWindow &w = open();
    // Only the first kLongestTip characters of the single line reach the label.
    EXPECT_EQ(tip(w), QString(static_cast<qsizetype>(TipsWindow::kLongestTip), QLatin1Char('a')));
}

TEST_F(TipsTest, AMissingFileIsReportedAndNextTipIsGreyed) {
    removeProgramFile(QStringLiteral("Tipy.dat"));
    // With nothing stored, the start opens the tips window itself, and that is the path that meets
    // the missing file.
    clearStore();
    MainWindow &f = makeForm(); // startup opens the window
    [[maybe_unused]] const AppContext &s = state();
    TipsWindow *w = tipsWindow();
    ASSERT_NE(w, nullptr);
    // Exactly one message: the warning naming the file and its full path under the program folder.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Súbor s tipmi (Tipy.dat) nebol nájdený na adrese ") + paths.programDir + QStringLiteral("/Tipy.dat"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Súbor nenájdený"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(w->cmdNextTip->isEnabled());
    EXPECT_EQ(tip(*w), QString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->titleReveal->isActive());
    // Startup went on to its end.
    EXPECT_TRUE(f.menus.mnuSave->isEnabled());
}

// An empty file gives no tip and an empty label; a single line gives one tip. Neither one is
// reported as a fault.
TEST_F(TipsTest, WithFewerThanTwoTipsNextTipIsGreyed) {
    for (const QByteArray file : {"", "Jediný tip\r\n"}) {
        SCOPED_TRACE(file.toStdString());
        writeTips(file.constData());
        TipsWindow &w = open();
        EXPECT_FALSE(w.cmdNextTip->isEnabled());
        EXPECT_EQ(tip(w), file.isEmpty() ? QString() : QStringLiteral("Jediný tip"));
        EXPECT_TRUE(platform.messages.empty());
    }
}

// The first file is replaced after opening. Ten clicks must end on a line of the new file, which
// shows that each click reads the file again.
TEST_F(TipsTest, NextTipReadsTheFileAnewAndStopsWhenNoOtherTipIsLeft) {
    writeTips("a\r\nb\r\nc\r\n");
    TipsWindow &w = open();
    writeTips("nový\r\nďalší\r\n");
    for (int i = 0; i < 10; ++i) nextTip(w);
    EXPECT_TRUE(tip(w) == QStringLiteral("nový") || tip(w) == QStringLiteral("ďalší")) << tip(w).toStdString();

    writeTips("posledný\r\n");
    const QString before = tip(w);
    nextTip(w);
    // With one tip in the file there is no other to draw, so the label keeps the old tip and the
    // button greys.
    EXPECT_EQ(tip(w), before);
    EXPECT_FALSE(w.cmdNextTip->isEnabled());

    // The button is now disabled, so a click would not reach the handler; the handler is called
    // directly to meet the removed file.
    removeProgramFile(QStringLiteral("Tipy.dat"));
    w.cmdNextTip_Click(); // a vanished file: nothing to draw from
    EXPECT_EQ(tip(w), before);
}

// The check box mirrors the stored "Tipy" value, and each click writes it back at once.
TEST_F(TipsTest, TheCheckBoxFollowsAndStoresTheStartupChoice) {
    clearStore();
    makeForm(); // no stored choice: the window opens, box checked
    TipsWindow *w = tipsWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chkLoadTipsAtStartup->isChecked());

    QTest::mouseClick(w->chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Tipy")), QStringLiteral("0"));
    // Building the main window again reads the stored "0", so no tips window appears at the start.
    makeForm();
    EXPECT_EQ(tipsWindow(), nullptr);

    form->menus.mnuTipy->trigger();
    w = tipsWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->chkLoadTipsAtStartup->isChecked());
    QTest::mouseClick(w->chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Tipy")), QStringLiteral("1"));
}

// Triggering the menu item while the window is open reuses it: the same object, its tip index
// untouched, one child of the form.
TEST_F(TipsTest, TheMenuItemOnlyBringsAnOpenWindowForward) {
    writeTips("a\r\nb\r\nc\r\nd\r\n");
    TipsWindow &w = open();
    w.shownTip = 99; // a new load would draw again
    form->menus.mnuTipy->trigger();
    EXPECT_EQ(tipsWindow(), &w);
    EXPECT_EQ(w.shownTip, 99);
    EXPECT_EQ(form->findChildren<TipsWindow *>().size(), 1);
}

// Both ways of closing are tried in turn. The QPointer turns null once the object is deleted,
// which shows the window was unloaded and not only hidden.
TEST_F(TipsTest, OkAndEscapeCloseAndUnloadTheWindowAndTheNextOpeningLoadsAnew) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "OK");
        QPointer<TipsWindow> w = &open();
        if (escape) QTest::keyClick(w.data(), Qt::Key_Escape);
        else QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        deleteClosedWindows();
        EXPECT_TRUE(w.isNull());
        form->menus.mnuTipy->trigger();
        ASSERT_NE(tipsWindow(), nullptr);
        EXPECT_TRUE(tipsWindow()->isVisible());
    }
}

// The first tick shows no letter, and each later tick adds one. For the 12 letters of "Viete,
// že...", ticks 1 to 13 show 0 to 12 letters and the 14th stops the timer.
TEST_F(TipsTest, TheTitleIsRevealedLetterByLetterAndTheTimerStops) {
    TipsWindow &w = open();
    TitleReveal &reveal = *w.titleReveal;
    EXPECT_TRUE(reveal.isActive());
    EXPECT_EQ(reveal.nazov(), QStringLiteral("Viete, že..."));
    EXPECT_EQ(w.windowTitle(), QString());
    const QString title = reveal.nazov();
    for (int shown = 0; shown <= title.size(); ++shown) {
        reveal.tick();
        ASSERT_EQ(w.windowTitle(), title.left(shown));
        ASSERT_EQ(reveal.dlzka(), shown + 1);
        ASSERT_TRUE(reveal.isActive());
    }
    reveal.tick();
    EXPECT_FALSE(reveal.isActive());
    EXPECT_EQ(w.windowTitle(), title);
}

TEST_F(TipsTest, TheWindowWearsTheSkinInForce) {
    // Skin 4 gets a 33 by 22 picture, which the window's background must then carry.
    writeSkinPicture(4, QSize(33, 22), Qt::yellow);
    preset(QStringLiteral("Akt_skin"), QStringLiteral("4"), QStringLiteral("Skin"));
    TipsWindow &w = open();
    EXPECT_EQ(w.background->picture().size(), QSize(33, 22));
    for (QWidget *c : std::initializer_list<QWidget *>{w.headingLabel, w.lblTipText, w.chkLoadTipsAtStartup, w.tipPanel}) {
        SCOPED_TRACE(c->objectName().toStdString());
        // The tip panel holds no text, so only its painted background is checked.
        if (c != w.tipPanel) {
            EXPECT_EQ(textColor(c), 0xFFFFFFu);
        }
        // What the control paints where it shows no text.
        const QImage painted = c->grab().toImage();
        // The pixel four in from the bottom right corner lies clear of any text, so it shows the
        // control's background colour.
        EXPECT_EQ(numberFromColor(painted.pixelColor(painted.width() - 4, painted.height() - 4)), 0x00C0C0u);
    }
    for (const QPushButton *b : {w.cmdNextTip, w.cmdOK}) EXPECT_EQ(numberFromColor(b->palette().color(QPalette::Button)), 0xC0FFFFu);

    // A skin change leaves the open window as it was.
    form->menus.mnuSk[2]->trigger();
    EXPECT_EQ(textColor(w.lblTipText), 0xFFFFFFu);
}

} // namespace
