/*
 * Tests the TextBox widget as a store of raw bytes. Any byte string set into it must read back
 * unchanged. Positions and lengths count CR LF as two characters, while a lone CR or LF stays a
 * visible symbol. Typing, locking, undo runs and the clipboard must each change the text, and fire
 * its change signal, as expected. Google Test builds a fresh fixture, and so a fresh box, for each
 * test.
 */
#include "textbox/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Holds each of the 256 byte values once, in ascending order, so no byte can be dropped or altered
// unnoticed in the round trip.
std::string allBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

class TextBoxTest : public ::testing::Test {
protected:
    TextBox box;
};

TEST_F(TextBoxTest, EveryTextReadsBackByteForByte) {
    // The cases cover lone and paired line codes in both orders, NUL and other control bytes, the
    // empty text, and 3000 CR followed by 3000 LF, where only the single pair at the boundary
    // forms a CR LF.
    const std::vector<std::string> texts = {
        allBytes(), "\r", "\n", "\r\n", "\n\r", "\r\r\n\n", "a\r\nb\rc\nd", std::string("\0\x1A\x1B\x7F\x81\xA0", 6),
        "\r\n\r\n", "", "\t x \t", std::string(3000, '\r') + std::string(3000, '\n')};
    for (const std::string &t : texts) {
        box.setText(t);
        EXPECT_EQ(box.text(), t);
        EXPECT_EQ(box.length(), static_cast<int>(t.size()));
    }
    // The fixed seed repeats the same texts on every run; with pick, CR and LF each come 1 time in
    // 10, so line codes often meet each other.
    std::mt19937 rng(1250);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
    for (int round = 0; round < 50; ++round) {
        std::string t;
        for (int i = 0; i < 400; ++i) {
            const int p = pick(rng);
            t += p == 0 ? '\r' : p == 1 ? '\n' : static_cast<char>(byte(rng));
        }
        box.setText(t);
        ASSERT_EQ(box.text(), t) << "round " << round;
    }
}

TEST_F(TextBoxTest, LineBreaksAreCrLfAndLoneCodesAreVisible) {
    // Only the one CR LF pair breaks a line, giving 2 lines; the lone CR and LF show as the
    // symbols U+240D and U+240A.
    box.setText("a\r\nb\rc\nd");
    EXPECT_EQ(box.lineCount(), 2);
    EXPECT_EQ(box.toPlainText(), QString::fromUtf8("a\nb\u240Dc\u240Ad"));
    box.setText("");
    // An empty text still counts as one line.
    EXPECT_EQ(box.lineCount(), 1);
}

TEST_F(TextBoxTest, SelectionCountsCrLfAsTwoCharacters) {
    box.setText("ab\r\ncd\r\nef");
    // a=0, b=1, CR=2, LF=3, so position 4 is the c after the first pair.
    box.setSelStart(4);
    box.setSelLength(2);
    EXPECT_EQ(box.selStart(), 4);
    EXPECT_EQ(box.selLength(), 2);
    EXPECT_EQ(box.selText(), "cd");

    box.setSelStart(1);
    // From position 1, seven bytes cover b, CR, LF, c, d, CR, LF.
    box.setSelLength(7);
    EXPECT_EQ(box.selText(), "b\r\ncd\r\n");
    EXPECT_EQ(box.selLength(), 7);

    // The seven selected bytes become one, giving "aXef", and the caret lands just after X at 2.
    box.setSelText("X");
    EXPECT_EQ(box.text(), "aXef");
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 0);

    // The end of the text, after a final line break.
    box.setText("a\r\n");
    // "a\r\n" is 3 bytes long, so 3 is the caret position at the very end.
    box.setSelStart(3);
    EXPECT_EQ(box.selStart(), 3);
}

TEST_F(TextBoxTest, TypingIsOneCharacterAndOneChange) {
    box.show();
    box.setText("ab");
    box.setSelStart(1);
    // The spy counts only changes from here on, so one keystroke must give exactly one change.
    QSignalSpy changes(&box, &TextBox::changed);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.text(), "axb");
    EXPECT_EQ(changes.count(), 1);

    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "ax\r\nb");
    // Return inserts CR LF, so the caret moves by two, from 2 to 4.
    EXPECT_EQ(box.selStart(), 4);
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.text(), "ax\r\n\r\nb");

    // Characters outside the code page become "?"; those inside stay.
    for (const QChar c : QString::fromUtf8("ñž"))
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_A, QString(c), Qt::NoModifier);
    // ñ is outside the code page and becomes "?", while ž is stored as the byte 0x9E.
    EXPECT_EQ(box.text(), "ax\r\n\r\n?\x9E" "b");

    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // The backspaces remove 0x9E, then "?", then one CR LF pair as a whole.
    EXPECT_EQ(box.text(), "ax\r\nb");
}

TEST_F(TextBoxTest, AHandlerThatChangesTheTextGetsANestedChange) {
    std::vector<std::string> seen;
    // setText inside the handler fires a nested change before the outer one returns, so the inner
    // handler's "y" and "end y" come between the outer "x" and its "end y".
    QObject::connect(&box, &TextBox::changed, &box, [&] {
        seen.push_back(box.text());
        if (box.text() == "x") box.setText("y");
        seen.push_back("end " + box.text());
    });
    box.setText("x");
    const std::vector<std::string> expected = {"x", "y", "end y", "end y"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(box.text(), "y");
}

TEST_F(TextBoxTest, SettingTheSameTextIsNoChange) {
    box.setText("same");
    QSignalSpy changes(&box, &TextBox::changed);
    box.setText("same");
    EXPECT_EQ(changes.count(), 0);
    box.setText(std::string(32766, 'a'));
    // Replacing the text with a 32766-byte one still fires changed only once.
    EXPECT_EQ(changes.count(), 1); // one change for the whole text, never an empty box in between
}

TEST_F(TextBoxTest, LockedRefusesTypingButNotTheProgram) {
    box.show();
    box.setText("ab");
    box.setLocked(true);
    box.setSelStart(2);
    // While locked, typed keys, Return included, are dropped.
    QTest::keyClick(&box, Qt::Key_C);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "ab");
    // Changes made by the program still apply while locked.
    box.setSelText("c");
    EXPECT_EQ(box.text(), "abc");
    box.setLocked(false);
    QTest::keyClick(&box, Qt::Key_D);
    EXPECT_EQ(box.text(), "abcd");
}

TEST_F(TextBoxTest, UndoAgainRestoresTheEdit) {
    box.show();
    box.setText("abc");
    box.setSelStart(3);
    QTest::keyClick(&box, Qt::Key_D);
    ASSERT_TRUE(box.canUndo());
    box.undoLastChange();
    EXPECT_EQ(box.text(), "abc");
    // A second undo restores the undone edit, and Ctrl+Z below does the same as undoLastChange.
    box.undoLastChange();
    EXPECT_EQ(box.text(), "abcd");
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "abc");
}

// Undo takes back the whole last run of typing, as a standard edit box does,
// and undoing again brings it back. A caret move, a deletion after typing, a
// paste, a cut, a replaced selection or a command's change each end a run.
struct UndoRun {
    const char *name;
    // The loop below puts the caret at the end of start before edit runs.
    std::string start; // the caret at its end
    std::function<void(TextBox &)> edit;
    // edited is the text after edit; undone is the text after one undo.
    std::string edited;
    std::string undone;
};

void type(TextBox &box, const char *keys) { QTest::keyClicks(&box, QString::fromLatin1(keys)); }
void key(TextBox &box, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&box, k, modifiers);
}

TEST_F(TextBoxTest, UndoTakesBackTheLastRunOfEdits) {
    // For example, "Backspace after typing" starts from "x" and types abc: the backspaces end the
    // typing run, so one undo takes back only the two deletions, giving "xabc".
    const std::vector<UndoRun> runs = {
        {"typing", "", [](TextBox &b) { type(b, "hello"); }, "hello", ""},
        {"typing with a line break", "x", [](TextBox &b) { type(b, "ab"); key(b, Qt::Key_Return); type(b, "cd"); },
         "xab\r\ncd", "x"},
        {"typing, caret moved, typing", "",
         [](TextBox &b) { type(b, "ab"); key(b, Qt::Key_Left); type(b, "X"); }, "aXb", "ab"},
        {"typing, caret moved away and back, typing", "",
         [](TextBox &b) { type(b, "ab"); key(b, Qt::Key_Left); key(b, Qt::Key_Right); type(b, "c"); }, "abc", "ab"},
        {"typing, a click at the caret, typing", "",
         [](TextBox &b) {
             type(b, "ab");
             // A click that leaves the caret where it was still ends the run, so undo returns "ab"
             // rather than "".
             QTest::mouseClick(b.viewport(), Qt::LeftButton, {}, b.cursorRect().center());
             type(b, "cd");
         },
         "abcd", "ab"},
        {"Backspace after typing", "x",
         [](TextBox &b) { type(b, "abc"); key(b, Qt::Key_Backspace); key(b, Qt::Key_Backspace); }, "xa", "xabc"},
        {"Delete after moving back", "abcd",
         [](TextBox &b) { key(b, Qt::Key_Home); key(b, Qt::Key_Right); key(b, Qt::Key_Delete); key(b, Qt::Key_Delete); },
         "ad", "abcd"},
        {"typing after Backspace", "abc",
         [](TextBox &b) { key(b, Qt::Key_Backspace); type(b, "XY"); }, "abXY", "ab"},
        {"paste after typing", "",
         [](TextBox &b) {
             type(b, "ab");
             auto *mime = new QMimeData;
             mime->setText(QStringLiteral("PQ\nR"));
             // The clipboard takes ownership of the mime data.
             QApplication::clipboard()->setMimeData(mime);
             key(b, Qt::Key_V, Qt::ControlModifier);
         },
         "abPQ\r\nR", "ab"},
        {"typing after a paste", "",
         [](TextBox &b) {
             auto *mime = new QMimeData;
             mime->setText(QStringLiteral("PQ"));
             QApplication::clipboard()->setMimeData(mime);
             key(b, Qt::Key_V, Qt::ControlModifier);
             type(b, "ab");
         },
         "PQab", "PQ"},
        {"cut after typing", "abc",
         [](TextBox &b) { type(b, "de"); key(b, Qt::Key_Home, Qt::ShiftModifier); key(b, Qt::Key_X, Qt::ControlModifier); },
         "", "abcde"},
        {"replacing a selection", "hello world",
         [](TextBox &b) {
             // Five Shift+Left presses from the end select "world".
             for (int i = 0; i < 5; ++i) key(b, Qt::Key_Left, Qt::ShiftModifier);
             type(b, "there");
         },
         "hello there", "hello world"},
        {"typing after a command's change", "",
         [](TextBox &b) { type(b, "ab"); b.setSelText("\r\n"); type(b, "cd"); }, "ab\r\ncd", "ab\r\n"},
    };
    box.show();
    for (const UndoRun &run : runs) {
        SCOPED_TRACE(run.name);
        box.setText(run.start);
        box.setSelStart(box.length());
        run.edit(box);
        ASSERT_EQ(box.text(), run.edited);
        ASSERT_TRUE(box.canUndo());
        // Each run is undone and redone by keys, then undone again through undoLastChange; both
        // ways must agree.
        key(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.text(), run.undone);
        key(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.text(), run.edited);
        box.undoLastChange();
        EXPECT_EQ(box.text(), run.undone);
    }
}

// A run stays as cheap as its keys: typing after an undo starts a new run,
// which the next undo takes back alone.
TEST_F(TextBoxTest, TypingAfterUndoIsANewRun) {
    box.show();
    box.setText("");
    type(box, "abc");
    box.undoLastChange();
    type(box, "xy");
    box.undoLastChange();
    EXPECT_EQ(box.text(), "");
    // Undo again restores "xy", not "abc": only the last change is kept.
    box.undoLastChange();
    EXPECT_EQ(box.text(), "xy");
}

TEST_F(TextBoxTest, CopyAndPasteKeepBytesInsideAndAdaptOutside) {
    box.show();
    const std::string coded = "a\rb\nc\r\nd\x1A";
    box.setText(coded);
    box.selectAll();
    // Copying inside the box keeps lone CR, lone LF and 0x1A exactly.
    box.copy();
    box.setText("");
    box.paste();
    EXPECT_EQ(box.text(), coded);

    // Text from other programs: line ends become CR LF, foreign letters "?".
    auto *mime = new QMimeData;
    mime->setText(QString::fromUtf8("x\ny\r\nz ñ"));
    QApplication::clipboard()->setMimeData(mime);
    box.setText("");
    box.paste();
    // A lone LF from outside becomes CR LF, an existing CR LF stays one pair, and ñ becomes "?".
    EXPECT_EQ(box.text(), "x\r\ny\r\nz ?");
    // Pasting leaves the clipboard's own text as it was.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("x\ny\r\nz ñ"));
}

} // namespace
