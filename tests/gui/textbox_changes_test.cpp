// The text box follows each change of its text in its lines and positions
// from the changed bytes alone; whatever the change, they must be what
// counting the whole text anew gives.

#include "app/RecordedText.h"
#include "textbox/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class TextBoxChangesTest : public ::testing::Test {
protected:
    TextBox box;
    TextBox counted; // the same text, counted whole each time
    std::mt19937 rng{1250};

    int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }
    std::string randomBytes(int maxLength) {
        static const std::string pieces[] = {"a", "\r\n", "\r", "\n", "\x7F", "\x1F", "\xE1", "\x8A", " ", "\t", "\xA0", "1"};
        std::string s;
        for (int n = below(maxLength + 1); n > 0; --n) s += pieces[below(std::size(pieces))];
        return s;
    }
    void expectInStep(const char *step, int round) {
        counted.setText("");
        counted.setText(box.text());
        ASSERT_EQ(box.lineCount(), counted.lineCount()) << step << " in round " << round;
        for (const int at : {0, box.selStart(), box.selStart() + box.selLength(), below(box.length() + 1), box.length()}) {
            ASSERT_EQ(box.lineOfPosition(at), counted.lineOfPosition(at)) << step << " at " << at << " in round " << round;
            ASSERT_EQ(box.lineX(at), counted.lineX(at)) << step << " at " << at << " in round " << round;
        }
    }
};

TEST_F(TextBoxChangesTest, EveryKindOfChangeKeepsTheBytesOfTheWholeDocument) {
    box.setText("Prvý riadok\r\ndruhý\rtretí\n\x7F");
    // Undo brings back the text before the last change; a copy that follows
    // the changes and is taken now and then matches the text when taken.
    std::string current = box.text();
    std::string previous;
    RecordedText recorded;
    recorded.set(box.text());
    QObject::connect(&box, &TextBox::spliced, [&](const TextSplice &s) { recorded.note(s); });
    QObject::connect(&box, &TextBox::changed, [&] { previous = std::exchange(current, box.text()); });
    for (int round = 0; round < 400; ++round) {
        const int length = box.length();
        box.setSelStart(below(length + 1));
        box.setSelLength(below(6));
        switch (below(8)) {
        case 0: box.setSelText(randomBytes(5)); break;
        case 1: QTest::keyClick(&box, Qt::Key_A); break;
        case 2: QTest::keyClick(&box, Qt::Key_Backspace); break;
        case 3: QTest::keyClick(&box, Qt::Key_Delete); break;
        case 4: QTest::keyClick(&box, Qt::Key_Return); break;
        case 5: {
            const bool undoable = box.canUndo();
            const std::string before = previous;
            box.undoLastChange();
            if (undoable) {
                ASSERT_EQ(box.text(), before) << "undo in round " << round;
            }
            break;
        }
        case 6: box.setSelText(TextBox::fromDisplay(QStringLiteral("z\n\u0148\u2400\n"))); break;
        default:
            if (box.length() > 400 || below(4) == 0) box.setText(randomBytes(150));
            else box.setSelText(randomBytes(100)); // long enough to be read a line at a time
        }
        expectInStep("edit", round);
        if (below(3) == 0) {
            recorded.take(box.text());
            ASSERT_EQ(recorded.text(), box.text()) << "recorded copy in round " << round;
        }
    }
}

// Changes at the very end and of the whole text keep the bytes exact.
TEST_F(TextBoxChangesTest, ChangesAtTheEndAndOfTheWholeText) {
    box.setText("abc\r\n");
    box.setSelStart(box.length());
    box.setSelText("x\r\ny");
    EXPECT_EQ(box.text(), "abc\r\nx\r\ny");
    box.selectAll();
    box.setSelText(TextBox::fromDisplay(QStringLiteral("\u2400\n")));
    EXPECT_EQ(box.text(), std::string("\0\r\n", 3));
    box.selectAll();
    box.setSelText("");
    EXPECT_EQ(box.text(), "");
    box.undoLastChange();
    EXPECT_EQ(box.text(), std::string("\0\r\n", 3));
}

} // namespace
