// Automatic ASCII coding while typing, driven by real key events.

#include "CodingFixture.h"

#include "coding/AutoCoding.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

// Drives automatic coding through its menu item and real key events, and checks the result with
// the fixture's text, status and menu helpers.
class AutoCodingTest : public CodingFixture {
protected:
    // Switches automatic coding on with this answer at its prompt.
    void switchOn(const QString &code) {
        // Queued before the click because the menu command asks for the code through inputBox
        // right away.
        platform.inputAnswers.push_back(code);
        form->click(m().mnuAuto);
    }
    // Latin-1 maps each char to one code point, so the byte values in keys reach the box as
    // keystrokes unchanged.
    void type(const char *keys) { QTest::keyClicks(form->textBox, QString::fromLatin1(keys)); }
    // Puts the bytes on the clipboard under the text box's own MIME type and pastes them, so they
    // arrive raw, without any text conversion; the clipboard owns mime from then on.
    void pasteBytes(const std::string &bytes) {
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(TextBox::kMimeType), QByteArray(bytes.data(), qsizetype(bytes.size())));
        QApplication::clipboard()->setMimeData(mime);
        form->textBox->paste();
    }
    // The menu item's check mark is the test's sign that automatic coding is on.
    bool on() const { return m().mnuAuto->isChecked(); }
};

TEST_F(AutoCodingTest, RefusedAnswersLeaveItOffAndTheTextAlone) {
    setText("plain");
    // Zero, values past 255 either way, non-numbers and two numbers are refused; "0.0" fails as
    // zero and "255.5" as past 255, while a fraction inside the range is taken, as "2.5" is below.
    // forget() comes first in each round because the count below expects exactly one message.
    for (const char *answer : {"0", "256", "-256", "501", "abc", "1 2", "0.0", "255.5"}) {
        forget();
        switchOn(QString::fromLatin1(answer));
        EXPECT_FALSE(on()) << answer;
        EXPECT_EQ(text(), "plain") << answer;
        EXPECT_EQ(coding().typedCode(), QString::fromLatin1(answer)); // the rejected answer is kept
        ASSERT_EQ(platform.messages.size(), 1u) << answer;
        expectLastMessage("Neplatný ASCII kód!", MessageIcon::Warning, "Neplatný kód");
        EXPECT_TRUE(m().mnuZakodovat->isEnabled()) << answer;
        EXPECT_FALSE(platform.exitStatus.has_value());
    }
}

TEST_F(AutoCodingTest, EmptyAnswerOrCancelChangesNothing) {
    setText("plain");
    switchOn(QString()); // Cancel answers with the empty text too
    EXPECT_FALSE(on());
    EXPECT_EQ(text(), "plain");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    ASSERT_EQ(platform.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts[0].prompt, QString::fromUtf8("Napíš ASCII kód (číslo 255 až -255) na automatické "
                                                            "kódovanie:\r\rOdporúčam dávať čísla v rozpätí 10 až -20."));
    EXPECT_EQ(platform.prompts[0].title, QString::fromUtf8("ASCII kód na automatické kódovanie"));
}

TEST_F(AutoCodingTest, SwitchingOnAndOffSetsTheMenus) {
    const Menus &mm = m();
    // Commands that could change the text other than by typing are off while the mode is on; the
    // same list is checked in both states.
    const auto offWhileOn = {mm.mnuNekod, mm.mnuAutoNedek, mm.mnuZakodovat, mm.mnuASCII, mm.mnuXor,  mm.mnuMod1,
                             mm.mnuMod2,  mm.mnuOpen,      mm.mnuPaste,     mm.mnuDelete, mm.mnuSpat, mm.mnuVyb,
                             mm.mnuVyb2,  mm.mnuDiak,      mm.mnuDiak2,     mm.mnuDatum,  mm.mnuCas,  mm.mnuP};
    for (const char *answer : {"255", "-255", "10"}) {
        setText("some text");
        switchOn(QString::fromLatin1(answer));
        ASSERT_TRUE(on()) << answer;
        // Switching on empties the box, and switching off puts the greeting in its place.
        EXPECT_EQ(text(), "");
        EXPECT_EQ(coding().codingTyped(), true);
        EXPECT_EQ(status(), QStringLiteral("ASCII kód: ") + QString::fromLatin1(answer));
        expectEnabled(offWhileOn, false);
        expectEnabled({mm.mnuDekodovat, mm.mnuKod}, true);
        // The empty text leaves the whole-text commands off until something is typed.
        expectEnabled({mm.mnuDelete, mm.mnuCopy, mm.mnuCely}, false);
        setText("xy");
        expectEnabled({mm.mnuDelete, mm.mnuCopy, mm.mnuCely}, true);

        form->click(mm.mnuAuto);
        EXPECT_FALSE(on());
        EXPECT_EQ(text(), AutoCoding::greeting());
        EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
        expectEnabled(offWhileOn, true);
        expectEnabled({mm.mnuDekodovat, mm.mnuKod}, false);
        EXPECT_EQ(coding().codingTyped(), true); // keeps its value
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AutoCodingTest, TypedCharactersAreShiftedByTheCode) {
    struct Case {
        const char *code;
        const char *keys;
        const char *expected;
    };
    const Case cases[] = {
        {"1", "a", "b"},   {"-1", "b", "a"},  {"1", "ab", "bc"},
        {"2.5", "A", "D"}, {"2.5", "B", "D"}, // sums rounded halves to even: 67.5 -> 68, 68.5 -> 68
        {"1", "<nekodovat>", "=oflpepwbu?"},  // markers are coded like any text
        {"200", "7", "\xFF"},                 // 55 + 200 = 255 still fits
    };
    // Each case switches the mode off at its end, so the next switchOn starts from off with a
    // fresh prompt.
    for (const Case &c : cases) {
        switchOn(QString::fromLatin1(c.code));
        ASSERT_TRUE(on());
        type(c.keys);
        EXPECT_EQ(text(), c.expected) << c.code << " " << c.keys;
        EXPECT_EQ(session().tex(), text());
        // The typed text grows at the caret, so after each shifted character the caret sits at the
        // end.
        EXPECT_EQ(form->textBox->selStart(), form->textBox->length()); // the caret stays after the typed text
        form->click(m().mnuAuto);
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AutoCodingTest, EnterStaysPlainAndTheNextLineIsCodedAgain) {
    switchOn(QStringLiteral("1"));
    type("a");
    // Return gives CR LF unshifted, and the next key is shifted again: "a", Enter, "b" with code 1
    // gives "b\r\nc".
    QTest::keyClick(form->textBox, Qt::Key_Return);
    type("b");
    EXPECT_EQ(text(), "b\r\nc");
}

TEST_F(AutoCodingTest, APasteOfOneCharacterIsCodedOfTwoIsNot) {
    switchOn(QStringLiteral("1"));
    // A one-byte paste counts as a typed character and is shifted; the two-byte paste "ab" goes in
    // as it is, so "b" + "ab" = "bab".
    pasteBytes("a");
    EXPECT_EQ(text(), "b");
    pasteBytes("ab");
    EXPECT_EQ(text(), "bab");
}

TEST_F(AutoCodingTest, TypingOverASelectionLeavesTheCharacterPlain) {
    switchOn(QStringLiteral("1"));
    type("abcd"); // bcde
    // A selection of one character and then one of two are each replaced by a plain 'x'.
    for (int length : {1, 2}) {
        form->textBox->setSelStart(0);
        form->textBox->setSelLength(length);
        type("x");
    }
    EXPECT_EQ(text(), "xde"); // b|cde -> x|cde, then xc|de -> x|de
}

TEST_F(AutoCodingTest, ACodeTooLargeForTheTypedCharacterDropsIt) {
    switchOn(QStringLiteral("200"));
    type("7");
    // '7' is 55 + 200 = 255 and fits, but 'z' overflows, so it is dropped with a critical message
    // while the mode stays on.
    type("z"); // 122 + 200 = 322
    EXPECT_EQ(text(), "\xFF");
    EXPECT_EQ(session().tex(), "\xFF");
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Zadal si príliš veľký ASCII kód! Napísaný znak sa ním nedá zakódovať", MessageIcon::Critical,
                      "Veľký ASCII kód");
    EXPECT_EQ(coding().codingTyped(), true);
    EXPECT_TRUE(on());
    // Typing goes on after the refusal.
    type("7");
    EXPECT_EQ(text().size(), 2u);
}

TEST_F(AutoCodingTest, TheGreetingIsNotTakenForATypedCharacter) {
    // A coded text exactly one character shorter than the greeting.
    switchOn(QStringLiteral("1"));
    const std::string greeting = AutoCoding::greeting();
    // A text of greeting length minus one looks like the greeting plus one typed character;
    // switching off must still show the greeting and give no message.
    setText(std::string(greeting.size() - 1, 'q'));
    form->click(m().mnuAuto);
    EXPECT_EQ(text(), greeting);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AutoCodingTest, TheLimitHoldsAfterTheCharacterIsCoded) {
    switchOn(QStringLiteral("1"));
    // The box holds 32766 characters at most, so with the caret at the end a typed 'a' is refused
    // with a warning and the text is left as it was.
    const std::string full(32766, 'q');
    setText(full); // the program's own text: not a typed character
    form->textBox->setSelStart(32766);
    type("a");
    EXPECT_EQ(text(), full);
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning, "Textbox je zaplnený");

    // The character is coded first: a code too large for it speaks before the limit.
    form->click(m().mnuAuto);
    switchOn(QStringLiteral("200"));
    setText(full);
    form->textBox->setSelStart(32766);
    // forget() before typing so that the count below sees only this refusal.
    forget();
    type("z");
    EXPECT_EQ(text(), full);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QString::fromUtf8("Veľký ASCII kód"));
}

TEST_F(AutoCodingTest, DecodingATypedTextUsesTheSimplePass) {
    switchOn(QStringLiteral("1"));
    // Typed so that the box shows "<nedekodovat>" and a code-marker-like "(1)":
    // the simple pass decodes them like any other characters.
    type(";mdcdjncnu`s='0(");
    ASSERT_EQ(text(), "<nedekodovat>(1)");
    // Decoding turns the mode off and marks the text as not coded, so the coding commands come
    // back on and the decoding ones go off; the decode also beeps once.
    decode();
    EXPECT_EQ(text(), ";mdcdjncnu`s='0(");
    EXPECT_FALSE(on());
    EXPECT_EQ(coding().encoded(), false);
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    expectEnabled({m().mnuZakodovat, m().mnuASCII, m().mnuXor, m().mnuMod1, m().mnuMod2, m().mnuAuto, m().mnuNekod},
                  true);
    expectEnabled({m().mnuDekodovat, m().mnuKod, m().mnuNew}, false);
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(AutoCodingTest, TheInsertedCodeIsNotCoded) {
    // With code 7, 'a' is 97 + 7 = 104 'h'; mnuKod then appends the marker "(7)" without shifting
    // it.
    switchOn(QStringLiteral("7"));
    type("a");
    form->click(m().mnuKod);
    EXPECT_EQ(text(), "h(7)");
}

} // namespace
