// The find window "Hľadať" (F7) over the main text box.

#include "CodingFixture.h"

#include "app/BackgroundWidget.h"
#include "app/Colors.h"
#include "appearance/ProgressBarLook.h"
#include "appearance/SkinState.h"
#include "tools/Najst.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ToolsFindTest : public CodingFixture {
protected:
    Najst &open() {
        form->click(m().mnuFind);
        Najst *w = form->findChild<Najst *>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static void closeWindow(Najst &w) {
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Typed keys; letters beyond ASCII are inserted as an input method would.
    static void type(Najst &w, const char *utf8) {
        const QString text = QString::fromUtf8(utf8);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) QTest::keyClicks(w.Text1, QString(c));
            else w.Text1->insert(QString(c));
        }
    }
    static void search(Najst &w) { QTest::mouseClick(w.Command1, Qt::LeftButton); }
    std::pair<int, int> selection() const { return {form->txtNote->selStart(), form->txtNote->selLength()}; }
    static QString caption(const Najst &w) { return w.Command1->text(); }
};

TEST_F(ToolsFindTest, ForwardsWalksThroughTheOccurrencesThenSaysNoMore) {
    setText("abc abc");
    Najst &w = open();
    EXPECT_FALSE(w.Command1->isEnabled()); // nothing to look for yet
    type(w, "abc");
    ASSERT_TRUE(w.Command1->isEnabled());
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať"));

    search(w);
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať ďalej"));
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("Vybraných znakov: 3"));
    EXPECT_EQ(w.ProgressBar1->maximum(), 1);
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    search(w);
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    EXPECT_TRUE(platform.messages.empty());
    search(w);
    expectLastMessage("\"abc\" sa ďalej v texte nenachádza.", MessageIcon::Information, "Nenachádza sa");
    EXPECT_EQ(selection(), std::make_pair(4, 3)); // the selection stays
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať ďalej"));

    // Editing the term resets the button, and the next miss says so.
    type(w, "d");
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať"));
    form->txtNote->setSelStart(0);
    search(w);
    expectLastMessage("\"abcd\" sa v texte nenachádza.", MessageIcon::Information, "Nenachádza sa");
    EXPECT_EQ(platform.messages.size(), 2u);

    QTest::keyClick(w.Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.Text1, Qt::Key_Delete);
    EXPECT_FALSE(w.Command1->isEnabled());
}

TEST_F(ToolsFindTest, BackwardsNeverFindsTheOccurrenceAroundTheCaret) {
    setText("abc abc abc");
    Najst &w = open();
    QTest::mouseClick(w.Option2, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Hla")), QStringLiteral("2"));
    type(w, "abc");
    form->txtNote->setSelStart(9); // inside the third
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
    Najst &w = open();
    struct Case {
        const char *term;
        bool caseSensitive;
        int found; // -1: a miss
    };
    for (const Case &c : {Case{"ABC", false, 3}, Case{"ÁBC", false, 7}, Case{"Ábc", false, 7}, Case{"ABC", true, -1},
                          Case{"Ábc", true, -1}, Case{"ábc", true, 7}}) {
        SCOPED_TRACE(c.term);
        if (w.Check1->isChecked() != c.caseSensitive) {
            QTest::mouseClick(w.Check1, Qt::LeftButton);
            EXPECT_EQ(stored(QStringLiteral("Roz")), c.caseSensitive ? QStringLiteral("1") : QStringLiteral("0"));
        }
        w.Text1->setText(QString::fromUtf8(c.term));
        form->txtNote->setSelStart(0);
        forget();
        search(w);
        if (c.found < 0) {
            EXPECT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(selection(), std::make_pair(0, 0));
        } else {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_EQ(selection(), std::make_pair(c.found, 3));
        }
    }
}

TEST_F(ToolsFindTest, ABackwardsSearchAfterThe32766thCharacterOverflows) {
    setText(std::string(32766, 'a'));
    Najst &w = open();
    w.Option2->setChecked(true);
    type(w, "a");
    form->txtNote->setSelStart(32766);
    search(w);
    expectLastMessage("Pretečenie zásobníka. V textboxe sa nachádza príliš veľa znakov!", MessageIcon::Critical,
                      "Pretečenie zásobníka");
    EXPECT_EQ(selection(), std::make_pair(32766, 0));
    EXPECT_EQ(caption(w), QString::fromUtf8("&Hľadať"));

    form->txtNote->setSelStart(32765);
    search(w);
    EXPECT_EQ(selection(), std::make_pair(32764, 1));
}

TEST_F(ToolsFindTest, ReopeningShowsTheLastTermSelectedAndTheStoredChoices) {
    Najst &first = open();
    EXPECT_EQ(stored(QStringLiteral("Hla")), QStringLiteral("1")); // written back at loading
    EXPECT_TRUE(first.Option1->isChecked());
    EXPECT_FALSE(first.Check1->isChecked());
    type(first, "kôň");
    QTest::mouseClick(first.Option2, Qt::LeftButton);
    QTest::mouseClick(first.Check1, Qt::LeftButton);
    closeWindow(first);
    ASSERT_EQ(form->findChild<Najst *>(), nullptr);

    Najst &again = open();
    EXPECT_EQ(again.Text1->text(), QString::fromUtf8("kôň"));
    EXPECT_EQ(again.Text1->selectedText(), QString::fromUtf8("kôň"));
    EXPECT_TRUE(again.Command1->isEnabled());
    EXPECT_TRUE(again.Option2->isChecked());
    EXPECT_TRUE(again.Check1->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Hla")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("Roz")), QStringLiteral("1"));

    // F7 again only brings the open window forward, as it is.
    again.Text1->setText(QStringLiteral("x"));
    form->click(m().mnuFind);
    EXPECT_EQ(form->findChildren<Najst *>().size(), 1);
    EXPECT_EQ(again.Text1->text(), QStringLiteral("x"));
}

TEST_F(ToolsFindTest, TheWindowTakesTheSkinTheTitleRevealAndTheMainBarsLook) {
    form->click(m().mnuStandardP); // the other look
    form->click(m().mnuProgress);  // hidden
    showActive();
    QTest::keyClick(form, Qt::Key_F7);
    Najst *w = form->findChild<Najst *>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QString::fromUtf8("Nájsť"));
    EXPECT_EQ(progress_bar_look::isSegmented(*w->ProgressBar1), progress_bar_look::isSegmented(bar()));
    EXPECT_TRUE(w->ProgressBar1->isHidden());
    EXPECT_EQ(w->windowTitle(), QString());
    EXPECT_FALSE(w->background->picture().isNull());
    const SkinColors &c = skinState().colors();
    EXPECT_EQ(numberFromColor(w->Label1->palette().color(QPalette::WindowText)), c.farba_nadpisu);
    EXPECT_EQ(numberFromColor(w->Check1->palette().color(QPalette::WindowText)), c.farba_textu_textboxu);
    EXPECT_EQ(numberFromColor(w->Command1->palette().color(QPalette::Button)), c.farba_tlacitka);
    // The main text shows its selection while the find window has the focus.
    const QPalette p = form->txtNote->palette();
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
}

} // namespace
