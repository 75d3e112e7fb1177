/*
 * Drives the main window's coding menus through MainWindowFixture and checks what each command
 * leaves behind: checked and enabled items, captions, the status line, stored settings keys and
 * the text box. SetUp builds the window and clears the messages shown while building it, so each
 * test sees only its own. The tests mostly click menu items in a set order and check the state
 * after each click. They cover switching method and mode, the three option toggles, the Ctrl+A
 * fences, inserting the code, clicks on the status line and the New reset in both modes.
 */
#include "MainWindowFixture.h"

#include "window/ClickableLabel.h"
#include "coding/CodingOptions.h"

#include <QAction>
#include <QProgressBar>
#include <QTest>

namespace {

class CodingOptionsTest : public MainWindowFixture {
protected:
    // Builds the window for every test and clears the messages it showed along the way, so message
    // counts start from zero.
    void SetUp() override {
        MainWindowFixture::SetUp();
        makeForm();
        platform.messages.clear();
    }
    const Menus &m() const { return form->menus; }
    QString status() const { return form->statusLine->text(); }
};

// The "Asci" key stores "1" for Xor and "0" for ASCII. Switching to Xor also renames the
// insert-code item and disables the four ASCII-only items checked below.
TEST_F(CodingOptionsTest, XorThenAsciiInModeOne) {
    form->click(m().mnuXor);
    EXPECT_EQ(coding().method(), CodingState::Method::Xor);
    EXPECT_EQ(status(), QString::fromUtf8("Xor kód: nezakódované"));
    EXPECT_TRUE(m().mnuXor->isChecked());
    EXPECT_FALSE(m().mnuASCII->isChecked());
    EXPECT_EQ(m().mnuKod->text(), QString::fromUtf8("Vložiť &Xor kód"));
    for (QAction *a : {m().mnuAuto, m().mnuNekod, m().mnuAutoNedek, m().mnuEOF}) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(stored(QStringLiteral("Asci")), QStringLiteral("1"));

    form->click(m().mnuASCII);
    EXPECT_EQ(coding().method(), CodingState::Method::Ascii);
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_EQ(m().mnuKod->text(), QString::fromUtf8("Vložiť &ASCII kód"));
    for (QAction *a : {m().mnuAuto, m().mnuNekod, m().mnuAutoNedek, m().mnuEOF}) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(stored(QStringLiteral("Asci")), QStringLiteral("0"));
}

// The "Mod" key stores "1" for mode 2 and "0" for mode 1. Mode 2 enables decoding and New even on
// plain text, and it renames the two coding commands to file commands.
TEST_F(CodingOptionsTest, ModeTwoThenModeOne) {
    form->click(m().mnuMod2);
    EXPECT_EQ(coding().modd(), 2);
    EXPECT_EQ(m().mnuZakodovat->text(), QString::fromUtf8("Uložiť &zakódované"));
    EXPECT_EQ(m().mnuDekodovat->text(), QString::fromUtf8("Otvoriť &dekódované"));
    EXPECT_TRUE(m().mnuDekodovat->isEnabled());
    EXPECT_TRUE(m().mnuNew->isEnabled());
    EXPECT_FALSE(m().mnuAuto->isEnabled());
    EXPECT_TRUE(m().mnuMod2->isChecked() && !m().mnuMod1->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Mod")), QStringLiteral("1"));

    form->click(m().mnuMod1);
    EXPECT_EQ(coding().modd(), 1);
    EXPECT_EQ(m().mnuZakodovat->text(), QString::fromUtf8("&Zakódovať"));
    EXPECT_EQ(m().mnuDekodovat->text(), QString::fromUtf8("&Dekódovať"));
    EXPECT_FALSE(m().mnuDekodovat->isEnabled());
    EXPECT_FALSE(m().mnuNew->isEnabled());
    EXPECT_TRUE(m().mnuAuto->isEnabled()); // ASCII is in force
    EXPECT_EQ(stored(QStringLiteral("Mod")), QStringLiteral("0"));

    // With Xor in force, mode 1 leaves automatic coding off.
    form->click(m().mnuXor);
    form->click(m().mnuMod2);
    form->click(m().mnuMod1);
    EXPECT_FALSE(m().mnuAuto->isEnabled());
}

// Enter is stored inverted, "0" when checked and "1" when not, while EOF and Nedek store "1" when
// checked. Two rounds per item write both values and leave each item as it began.
TEST_F(CodingOptionsTest, OptionTogglesWriteTheirKeysAtOnce) {
    struct Toggle {
        QAction *item;
        const char *key;
        const char *whenChecked;
        const char *whenUnchecked;
    };
    for (const Toggle &t : {Toggle{m().mnuEnter, "Enter", "0", "1"}, Toggle{m().mnuEOF, "EOF", "1", "0"},
                            Toggle{m().mnuAutoNedek, "Nedek", "1", "0"}}) {
        for (int round = 0; round < 2; ++round) {
            const bool wasChecked = t.item->isChecked();
            t.item->trigger(); // a real click, through the menu item
            EXPECT_EQ(t.item->isChecked(), !wasChecked) << t.key;
            EXPECT_EQ(stored(QString::fromLatin1(t.key)),
                      QString::fromLatin1(t.item->isChecked() ? t.whenChecked : t.whenUnchecked))
                << t.key;
        }
    }
}

// The window must be active for the key to reach the text box. With the caret at 1 in "abc", the
// fence goes between a and b, giving "a<nekodovat>bc" with no selection left.
TEST_F(CodingOptionsTest, CtrlAInsertsTheFenceEvenWhileTheTextBoxHasTheFocus) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->textBox->setFocus();
    form->textBox->setText("abc");
    form->textBox->setSelStart(1);
    QTest::keyClick(form->textBox, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->textBox->text(), "a<nekodovat>bc");
    EXPECT_EQ(form->textBox->selLength(), 0);

    // In coded text the same command fences against decoding.
    coding().setFence(CodingState::Fence::Nedekodovat);
    form->textBox->setText("xy");
    form->textBox->setSelStart(0);
    form->textBox->setSelLength(1);
    QTest::keyClick(form->textBox, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->textBox->text(), "<nedekodovat>y");
}

// The stored code goes in parentheses exactly as typed, spaces and sign included. The caret ends
// after the insertion, so "ab" with the caret at 1 becomes "a(7)b" and then "a(7)( +12)b".
TEST_F(CodingOptionsTest, InsertCodeWritesTheCodeAsTyped) {
    form->textBox->setText("ab");
    form->textBox->setSelStart(1);
    coding().setCode(QStringLiteral("7"));
    form->click(m().mnuKod);
    EXPECT_EQ(form->textBox->text(), "a(7)b");
    EXPECT_EQ(coding().codingTyped(), true);
    coding().setCode(QStringLiteral(" +12"));
    form->click(m().mnuKod);
    EXPECT_EQ(form->textBox->text(), "a(7)( +12)b");
}

// An unencoded status line shows "Text nie je zakódovaný!" under the title "Nezakódovaný text". A
// line with a code is repeated as the message, titled with the method's name. With no method set,
// New leaves the status line alone and a click shows nothing.
TEST_F(CodingOptionsTest, StatusLineClickTellsTheCode) {
    struct Case {
        const char *method;
        const char *statusLine;
        const char *text;
        const char *title;
    };
    const Case cases[] = {
        {"A", "ASCII kód: nezakódované", "Text nie je zakódovaný!", "Nezakódovaný text"},
        {"A", "ASCII kód:  -12", "ASCII kód:  -12", "ASCII kód"},
        {"X", "Xor kód: nezakódované", "Text nie je zakódovaný!", "Nezakódovaný text"},
        {"X", "Xor kód:  -12", "Xor kód:  -12", "Xor kód"},
    };
    // The status line is set directly for each case, so the message comes from the line's text and
    // the method, not from an encoding.
    coding().setCode(QStringLiteral(" -12"));
    for (const Case &c : cases) {
        platform.messages.clear();
        coding().setMethod(c.method[0] == 'X' ? CodingState::Method::Xor : CodingState::Method::Ascii);
        form->setStatus(QString::fromUtf8(c.statusLine));
        QTest::mouseClick(form->statusLine, Qt::LeftButton);
        ASSERT_EQ(platform.messages.size(), 1u) << c.statusLine;
        EXPECT_EQ(platform.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(platform.messages[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    }
    platform.messages.clear();
    coding().setMethod(CodingState::Method::None);
    form->click(m().mnuNew); // no method: the reset leaves the status line alone
    QTest::mouseClick(form->statusLine, Qt::LeftButton);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CodingOptionsTest, ResetInModeOneReturnsToThePlainState) {
    // As after an encoding in mode 1.
    coding().setEncoded(true);
    // The flags, menus and lock here are set by hand to the pattern an encoding leaves, so New
    // must turn every one of them back.
    files().setSaveTarget(QStringLiteral("/tmp/x.txt"));
    form->progressBar->setValue(50);
    for (QAction *a : {m().mnuMod1, m().mnuMod2, m().mnuASCII, m().mnuXor, m().mnuZakodovat, m().mnuOpen,
                       m().mnuDelete, m().mnuSpat, m().mnuAuto, m().mnuAutoNedek})
        a->setEnabled(false);
    for (QAction *a : {m().mnuDekodovat, m().mnuKod, m().mnuNew}) a->setEnabled(true);
    form->textBox->setLocked(true);
    form->setStatus(QString::fromUtf8("ASCII kód: 5"));

    // With Hlaska "1", New checks mnuHlaska and fills the box with a greeting beginning "Dnes je:
    // "; with "0", it leaves the box empty and the item unchecked.
    store(QStringLiteral("Hlaska"), QStringLiteral("1"));
    form->click(m().mnuNew);
    EXPECT_EQ(coding().encoded(), false);
    EXPECT_TRUE(files().saveTarget().isEmpty());
    EXPECT_EQ(form->progressBar->value(), 0);
    EXPECT_FALSE(form->textBox->locked());
    for (QAction *a : {m().mnuDekodovat, m().mnuKod, m().mnuNew}) EXPECT_FALSE(a->isEnabled());
    for (QAction *a : {m().mnuMod1, m().mnuMod2, m().mnuASCII, m().mnuXor, m().mnuZakodovat, m().mnuOpen,
                       m().mnuDelete, m().mnuSpat, m().mnuAuto, m().mnuAutoNedek})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_TRUE(m().mnuHlaska->isChecked());
    const QString text = fromBytes(form->textBox->text());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Dnes je: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("\r\nVítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať...")));

    store(QStringLiteral("Hlaska"), QStringLiteral("0"));
    form->click(m().mnuNew);
    EXPECT_EQ(form->textBox->text(), "");
    EXPECT_FALSE(m().mnuHlaska->isChecked());
}

// In mode 2, New only empties the box and the save target. mnuOpen, disabled by hand, stays
// disabled, and the Xor status line is rewritten as not encoded.
TEST_F(CodingOptionsTest, ResetInModeTwoClearsTextAndFileOnly) {
    form->click(m().mnuXor);
    form->click(m().mnuMod2);
    store(QStringLiteral("Hlaska"), QStringLiteral("0"));
    files().setSaveTarget(QStringLiteral("/tmp/x.txt"));
    form->textBox->setText("plain");
    m().mnuOpen->setEnabled(false);
    form->click(m().mnuNew);
    EXPECT_EQ(form->textBox->text(), "");
    EXPECT_TRUE(files().saveTarget().isEmpty());
    EXPECT_FALSE(m().mnuOpen->isEnabled()); // mode 2 touches no other menu
    EXPECT_TRUE(m().mnuNew->isEnabled());
    EXPECT_EQ(status(), QString::fromUtf8("Xor kód: nezakódované"));
    EXPECT_FALSE(m().mnuAuto->isEnabled());
    EXPECT_FALSE(m().mnuAutoNedek->isEnabled());
}

} // namespace
