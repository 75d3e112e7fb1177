/*
 * Tests the key-code window, which shows a code-page number for each character typed into it. Each
 * test opens the window through the fixture's open helper, using the menu item and the dialog
 * command. It then drives the window with key events that carry their own text, with QTest key
 * clicks, or with input-method events, and reads the number back from codeDisplay. Other tests
 * check that F6 and the menu reuse the one open window, that closing deletes it so the next one
 * starts empty, that its colours hold under several skins, and that its title is revealed one tick
 * at a time.
 */
#include "DialogsFixture.h"

#include "dialogs/KeyCodeWindow.h"
#include "dialogs/TitleReveal.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPointer>

namespace {

// Keys X11 reports for letters outside Latin-1: the capital's code point.
constexpr auto kKeyCcaron = static_cast<Qt::Key>(0x010C);
constexpr auto kKeyScaron = static_cast<Qt::Key>(0x0160);
constexpr auto kKeyZcaron = static_cast<Qt::Key>(0x017D);
constexpr auto kKeyEuro = static_cast<Qt::Key>(0x20AC);

class KeyCodesTest : public DialogsFixture {
protected:
    // Builds the main form only when there is none yet, so a test that has already made one (for
    // example to pick a skin) keeps it.
    KeyCodeWindow &openCodes() {
        if (!app) makeForm();
        return open(form->menus.mnuKody, &DialogCommands::kody);
    }
    // The label's text is the window's only output these tests read: a number, an em dash, or
    // empty before any key.
    static QString shown(const KeyCodeWindow &w) { return w.codeDisplay->text(); }
    // A key press as the keyboard gives it: the key and the text it types.
    static void press(KeyCodeWindow &w, Qt::Key key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends the key and its text separately, so a case can pair a key with the text a keyboard
        // layout would give, such as kKeyCcaron with "č".
        QTest::sendKeyEvent(QTest::Click, &w, key, text, modifiers);
    }
    // Four colours compared as one value; the defaulted == compares them member by member.
    struct Look {
        QColor window, heading, box, boxText;
        bool operator==(const Look &) const = default;
    };
    static Look lookOf(const KeyCodeWindow &w) {
        // The heading's parent is the area behind the labels, so its Window colour is the window's
        // background in the design.
        const QWidget *client = w.headingLabel->parentWidget();
        return {client->palette().color(QPalette::Window), w.headingLabel->palette().color(QPalette::WindowText),
                w.codeDisplay->palette().color(QPalette::Window), w.codeDisplay->palette().color(QPalette::WindowText)};
    }
};

TEST_F(KeyCodesTest, EveryTypedCharacterShowsItsCodePageCode) {
    KeyCodeWindow &w = openCodes();
    EXPECT_EQ(shown(w), QString()); // empty when it opens
    struct Case {
        Qt::Key key;
        const char *text; // UTF-8
        const char *code;
    };
    // The number follows the typed text, not the key: Key_A gives 97 with "a" and 65 with "A", and
    // Key_unknown with "ñ" or an emoji gives "—" because the code page has no code for them.
    // Return and Enter both type "\r" and both give 13.
    const Case cases[] = {
        {Qt::Key_A, "a", "97"},          {Qt::Key_A, "A", "65"},           {Qt::Key_Space, " ", "32"},
        {Qt::Key_Return, "\r", "13"},    {Qt::Key_Enter, "\r", "13"},      {Qt::Key_Backspace, "\b", "8"},
        {Qt::Key_Escape, "\x1b", "27"},  {Qt::Key_Tab, "\t", "9"},         {kKeyCcaron, "č", "232"},
        {kKeyScaron, "š", "154"},    {kKeyZcaron, "ž", "158"},     {Qt::Key_Ocircumflex, "ô", "244"},
        {kKeyEuro, "€", "128"},  {Qt::Key_unknown, "ñ", "—"},      {Qt::Key_unknown, "😀", "—"},
        {Qt::Key_1, "1", "49"},
    };
    for (const Case &c : cases) {
        // Labels any failure with the character typed, since one loop runs every case.
        SCOPED_TRACE(c.text);
        press(w, c.key, QString::fromUtf8(c.text));
        EXPECT_EQ(shown(w), QString::fromUtf8(c.code));
        EXPECT_TRUE(w.isVisible()); // Esc and Enter do not close it
    }
    // Real key clicks as QTest types them.
    QTest::keyClick(&w, 'z');
    // keyClick with a character supplies its text itself, so 'z' shows 122 with no text given.
    EXPECT_EQ(shown(w), QStringLiteral("122"));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(shown(w), QStringLiteral("27"));
    QTest::keyClick(&w, Qt::Key_Backspace);
    EXPECT_EQ(shown(w), QStringLiteral("8"));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(shown(w), QStringLiteral("13"));
}

// A key with no text does not clear the display: the 232 left by "č" must survive every one of
// these.
TEST_F(KeyCodesTest, KeysThatTypeNothingLeaveTheLastCode) {
    KeyCodeWindow &w = openCodes();
    press(w, kKeyCcaron, QStringLiteral("č"));
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_F1,
                              Qt::Key_F5, Qt::Key_Home, Qt::Key_Delete, Qt::Key_CapsLock}) {
        QTest::keyClick(&w, key);
        // ASSERT stops at the first key that changes the display, and the streamed key names it.
        ASSERT_EQ(shown(w), QStringLiteral("232")) << key;
    }
    // Delete types nothing even where the system gives it a text.
    press(w, Qt::Key_Delete, QStringLiteral("\x7f"));
    // The Delete key is ignored by its key, so even the text "\x7f" it may carry leaves 232.
    EXPECT_EQ(shown(w), QStringLiteral("232"));
}

// Text still being composed shows nothing; only the committed "ž" counts, and it gives 158, as the
// same character does in the key table.
TEST_F(KeyCodesTest, TextFromAnInputMethodShowsItsCode) {
    KeyCodeWindow &w = openCodes();
    QInputMethodEvent composing(QStringLiteral("ˇ"), {});
    QCoreApplication::sendEvent(&w, &composing);
    EXPECT_EQ(shown(w), QString());
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("ž"));
    QCoreApplication::sendEvent(&w, &committed);
    EXPECT_EQ(shown(w), QStringLiteral("158"));
}

TEST_F(KeyCodesTest, OpeningAgainRaisesTheOpenWindowAndClosingForgetsTheCode) {
    // QPointer turns null when the window is deleted, which is how the test tells deletion from
    // hiding.
    QPointer<KeyCodeWindow> w = &openCodes();
    press(*w, Qt::Key_A, QStringLiteral("a"));
    activateForm();
    QTest::keyClick(form, Qt::Key_F6);
    EXPECT_EQ(dialogs().kody(), w.data());
    form->menus.mnuKody->trigger();
    EXPECT_EQ(dialogs().kody(), w.data());
    // F6 and the menu item both raised the existing window instead of making a second one, so it
    // still shows the 97 typed before.
    EXPECT_EQ(form->findChildren<KeyCodeWindow *>().size(), 1);
    EXPECT_EQ(shown(*w), QStringLiteral("97"));

    w->close();
    deleteClosedWindows();
    // deleteClosedWindows deletes the closed window, so the next F6 builds a new window whose
    // display starts empty.
    EXPECT_TRUE(w.isNull());
    activateForm();
    QTest::keyClick(form, Qt::Key_F6);
    ASSERT_NE(dialogs().kody(), nullptr);
    EXPECT_EQ(shown(*dialogs().kody()), QString());
}

TEST_F(KeyCodesTest, TheLookIsTheDesignsWhateverTheSkin) {
    // Skins 1, 2 and 6 must all give these same four colours: the design's background and heading,
    // and a white box with black text.
    const Look design{colorFromNumber(KeyCodeWindow::kBackground), colorFromNumber(KeyCodeWindow::kHeading), Qt::white, Qt::black};
    for (const int skin : {1, 2, 6}) {
        SCOPED_TRACE(skin);
        if (!app) makeForm();
        form->menus.mnuSk[skin]->trigger();
        KeyCodeWindow &w = openCodes();
        EXPECT_EQ(lookOf(w), design);
        // What it paints: the design's light green beside the labels.
        const QImage painted = w.grab().toImage();
        // Pixel (2, height - 2) lies near the bottom-left corner, outside the labels, so it shows
        // the painted background.
        EXPECT_EQ(numberFromColor(painted.pixelColor(2, painted.height() - 2)), KeyCodeWindow::kBackground);
        w.close();
        deleteClosedWindows();
    }
}

TEST_F(KeyCodesTest, TheTitleIsRevealed) {
    KeyCodeWindow &w = openCodes();
    EXPECT_TRUE(w.titleReveal->isActive());
    EXPECT_EQ(w.titleReveal->nazov(), QStringLiteral("ASCII kódy"));
    EXPECT_EQ(w.windowTitle(), QString());
    // A tick adds one character after a first tick that shows none: 11 ticks, i = 0 to 10, reveal
    // all 10 characters of "ASCII kódy", and one more ends the reveal.
    for (int i = 0; i <= 10; ++i) w.titleReveal->tick();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ASCII kódy"));
    w.titleReveal->tick();
    EXPECT_FALSE(w.titleReveal->isActive());
}

} // namespace
