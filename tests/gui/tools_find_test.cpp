// The find window "Hľadať" (F7) over the main text box.

#include "CodingFixture.h"

#include "window/BackgroundWidget.h"
#include "window/Colors.h"
#include "appearance/ProgressBarLook.h"
#include "appearance/SkinState.h"
#include "tools/FindWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture that opens the find window from the menu, closes it for good, types a term and reads the
// result.
class ToolsFindTest : public CodingFixture {
protected:
    FindWindow &open() {
        form->click(m().mnuFind);
        FindWindow *w = form->findChild<FindWindow *>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static void closeWindow(FindWindow &w) {
        w.close();
        // Closing queues the window's deletion; sending the posted deferred deletes runs it now,
        // so the next findChild finds no window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Typed keys; letters beyond ASCII are inserted as an input method would.
    static void type(FindWindow &w, const char *utf8) {
        const QString text = QString::fromUtf8(utf8);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) QTest::keyClicks(w.searchTextBox, QString(c));
            else w.searchTextBox->insert(QString(c));
        }
    }
    static void search(FindWindow &w) { QTest::mouseClick(w.findButton, Qt::LeftButton); }
    std::pair<int, int> selection() const { return {form->textBox->selStart(), form->textBox->selLength()}; }
    static QString caption(const FindWindow &w) { return w.findButton->text(); }
};

TEST_F(ToolsFindTest, ForwardsWalksThroughTheOccurrencesThenSaysNoMore) {
    setText("abc abc");
    FindWindow &w = open();
    EXPECT_FALSE(w.findButton->isEnabled()); // nothing to look for yet
    type(w, "abc");
    ASSERT_TRUE(w.findButton->isEnabled());
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať"));

    search(w);
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať ďalej"));
    EXPECT_EQ(form->selectionCounter->text(), QString::fromUtf8("Vybraných znakov: 3"));
    // After a find, the window's progress bar reads 0 of 1.
    EXPECT_EQ(w.progressBar->maximum(), 1);
    EXPECT_EQ(w.progressBar->value(), 0);
    search(w);
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    EXPECT_TRUE(platform.messages.empty());
    search(w);
    // The third search finds nothing past the second "abc": the message says "ďalej", and the
    // selection and caption keep their state.
    expectLastMessage("\"abc\" sa ďalej v texte nenachádza.", MessageIcon::Information, "Nenachádza sa");
    EXPECT_EQ(selection(), std::make_pair(4, 3)); // the selection stays
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať ďalej"));

    // Editing the term resets the button, and the next miss says so.
    type(w, "d");
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať"));
    // The caret goes back to the start, so the miss of "abcd" covers the whole text; with the
    // caption reset, the message drops "ďalej".
    form->textBox->setSelStart(0);
    search(w);
    expectLastMessage("\"abcd\" sa v texte nenachádza.", MessageIcon::Information, "Nenachádza sa");
    EXPECT_EQ(platform.messages.size(), 2u);

    QTest::keyClick(w.searchTextBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.searchTextBox, Qt::Key_Delete);
    // An empty term disables the button again.
    EXPECT_FALSE(w.findButton->isEnabled());
}

TEST_F(ToolsFindTest, BackwardsNeverFindsTheOccurrenceAroundTheCaret) {
    setText("abc abc abc");
    FindWindow &w = open();
    QTest::mouseClick(w.upButton, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Hla")), QStringLiteral("2"));
    type(w, "abc");
    // The caret at 9 lies inside the third "abc" (8 to 11), so the first backward find is the one
    // at 4, not 8.
    form->textBox->setSelStart(9); // inside the third
    search(w);
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    search(w);
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    search(w);
    expectLastMessage("\"abc\" sa ďalej v texte nenachádza.", MessageIcon::Information, "Nenachádza sa");
    EXPECT_EQ(selection(), std::make_pair(0, 3));
}

TEST_F(ToolsFindTest, LetterCaseFollowsTheCheckBox) {
    setText(s("xx abc ábc"));
    FindWindow &w = open();
    struct Case {
        const char *term;
        bool caseSensitive;
        int found; // -1: a miss
    };
    // Without the check box, "ÁBC" finds "ábc" at 7 and never "abc" at 3, so accented and plain
    // letters stay apart even when case is ignored.
    for (const Case &c : {Case{"ABC", false, 3}, Case{"ÁBC", false, 7}, Case{"Ábc", false, 7}, Case{"ABC", true, -1},
                          Case{"Ábc", true, -1}, Case{"ábc", true, 7}}) {
        SCOPED_TRACE(c.term);
        if (w.matchCaseBox->isChecked() != c.caseSensitive) {
            QTest::mouseClick(w.matchCaseBox, Qt::LeftButton);
            EXPECT_EQ(stored(QStringLiteral("Roz")), c.caseSensitive ? QStringLiteral("1") : QStringLiteral("0"));
        }
        w.searchTextBox->setText(QString::fromUtf8(c.term));
        form->textBox->setSelStart(0);
        forget();
        search(w);
        if (c.found < 0) {
            EXPECT_EQ(platform.messages.size(), 1u);
            // A miss leaves the caret at 0, where the search started.
            EXPECT_EQ(selection(), std::make_pair(0, 0));
        } else {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_EQ(selection(), std::make_pair(c.found, 3));
        }
    }
}

// In 32766 letters, a backward search from the very end is refused with the overflow message, and
// the caption goes back to its first form.
TEST_F(ToolsFindTest, ABackwardsSearchAfterThe32766thCharacterOverflows) {
    setText(std::string(32766, 'a'));
    FindWindow &w = open();
    w.upButton->setChecked(true);
    type(w, "a");
    form->textBox->setSelStart(32766);
    search(w);
    expectLastMessage("Pretečenie zásobníka. V textboxe sa nachádza príliš veľa znakov!", MessageIcon::Critical,
                      "Pretečenie zásobníka");
    EXPECT_EQ(selection(), std::make_pair(32766, 0));
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať"));

    form->textBox->setSelStart(32765);
    search(w);
    // From 32765 the letter that starts at the caret is skipped, and the one ending there, at
    // 32764, is found.
    EXPECT_EQ(selection(), std::make_pair(32764, 1));
}

// Direction and case choices are stored as they change, and on reopening the window takes them
// back along with the last term.
TEST_F(ToolsFindTest, ReopeningShowsTheLastTermSelectedAndTheStoredChoices) {
    FindWindow &first = open();
    EXPECT_EQ(stored(QStringLiteral("Hla")), QStringLiteral("1")); // written back at loading
    EXPECT_TRUE(first.downButton->isChecked());
    EXPECT_FALSE(first.matchCaseBox->isChecked());
    type(first, "kôň");
    QTest::mouseClick(first.upButton, Qt::LeftButton);
    QTest::mouseClick(first.matchCaseBox, Qt::LeftButton);
    closeWindow(first);
    ASSERT_EQ(form->findChild<FindWindow *>(), nullptr);

    FindWindow &again = open();
    EXPECT_EQ(again.searchTextBox->text(), QString::fromUtf8("kôň"));
    EXPECT_EQ(again.searchTextBox->selectedText(), QString::fromUtf8("kôň"));
    EXPECT_TRUE(again.findButton->isEnabled());
    EXPECT_TRUE(again.upButton->isChecked());
    EXPECT_TRUE(again.matchCaseBox->isChecked());
    // "Hla" is "2" for upward and "Roz" is "1" for case-sensitive.
    EXPECT_EQ(stored(QStringLiteral("Hla")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("Roz")), QStringLiteral("1"));

    // F7 again only brings the open window forward, as it is.
    again.searchTextBox->setText(QStringLiteral("x"));
    form->click(m().mnuFind);
    EXPECT_EQ(form->findChildren<FindWindow *>().size(), 1);
    EXPECT_EQ(again.searchTextBox->text(), QStringLiteral("x"));
}

TEST_F(ToolsFindTest, TheWindowTakesTheSkinTheTitleRevealAndTheMainBarsLook) {
    // The main progress bar is switched to its other look and hidden first, so the find window
    // must copy both.
    form->click(m().mnuStandardP); // the other look
    form->click(m().mnuProgress);  // hidden
    showActive();
    QTest::keyClick(form, Qt::Key_F7);
    FindWindow *w = form->findChild<FindWindow *>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QString::fromUtf8("Nájsť"));
    EXPECT_EQ(progress_bar_look::isSegmented(*w->progressBar), progress_bar_look::isSegmented(bar()));
    EXPECT_TRUE(w->progressBar->isHidden());
    // The title starts empty while the title reveal has shown no letter yet.
    EXPECT_EQ(w->windowTitle(), QString());
    EXPECT_FALSE(w->background->picture().isNull());
    const SkinColors &c = skinState().colors();
    EXPECT_EQ(numberFromColor(w->headingLabel->palette().color(QPalette::WindowText)), c.farba_nadpisu);
    EXPECT_EQ(numberFromColor(w->matchCaseBox->palette().color(QPalette::WindowText)), c.farba_textu_textboxu);
    EXPECT_EQ(numberFromColor(w->findButton->palette().color(QPalette::Button)), c.farba_tlacitka);
    // The main text shows its selection while the find window has the focus.
    const QPalette p = form->textBox->palette();
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
}

} // namespace
