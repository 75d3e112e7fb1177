// The box and an input method (IBus and the like): committed text arrives
// as typing does, the pre-edit text shows at the caret, and the replacement
// range counts characters as shown.

#include "textbox/TextBox.h"

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

class TextBoxInputMethodTest : public ::testing::Test {
protected:
    TextBox box;

    void SetUp() override {
        box.resize(300, 120);
        box.show();
        box.setFocus();
    }
    void send(const QString &preedit, const QString &commit = {}, int replaceFrom = 0, int replaceLength = 0) {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(commit, replaceFrom, replaceLength);
        QApplication::sendEvent(&box, &e);
    }
};

TEST_F(TextBoxInputMethodTest, CommittedTextArrivesAsTypingAndIsOneUndoRun) {
    box.setText("ab");
    box.setSelStart(2);
    QSignalSpy spliced(&box, &TextBox::spliced);
    send(QStringLiteral("c"));
    EXPECT_EQ(box.text(), "ab"); // a pre-edit changes nothing
    send({}, QStringLiteral("\u010D"));
    send({}, QStringLiteral("d"));
    EXPECT_EQ(box.text(), "ab\xE8" "d");
    EXPECT_EQ(spliced.count(), 2); // each commit one change, as each typed key
    box.undoLastChange();
    EXPECT_EQ(box.text(), "ab");
}

TEST_F(TextBoxInputMethodTest, TheReplacementRangeCountsALineEndAsOneCharacter) {
    struct Case {
        const char *name;
        std::string text;
        int caret;
        int from, length; // in characters as shown, from the caret
        std::string expected;
    };
    const Case cases[] = {
        {"before the caret, over a line end", "ab\r\ncd", 6, -4, 4, "aX"},
        {"after the caret, over a line end", "ab\r\ncd", 1, 0, 3, "aXd"},
        {"the line end alone", "ab\r\ncd", 2, 0, 1, "abXcd"},
        {"past the end stops there", "ab", 1, 0, 5, "aX"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.text);
        box.setSelStart(c.caret);
        send({}, QStringLiteral("X"), c.from, c.length);
        EXPECT_EQ(box.text(), c.expected);
    }
}

TEST_F(TextBoxInputMethodTest, LockingEndsAPreeditAndAMousePressCommitsOne) {
    box.setText("ab");
    box.setSelStart(1);
    send(QStringLiteral("xy"));
    // The press commits what the input method had shown, at the caret.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(2, 8));
    EXPECT_EQ(box.text(), "axyb");

    send(QStringLiteral("z"));
    box.setLocked(true);
    send({}); // the input method clears its text while the box is locked
    send({}, QStringLiteral("q")); // and commits nothing into it
    box.setLocked(false);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(2, 8));
    EXPECT_EQ(box.text(), "axyb"); // no pre-edit was left to commit
}

TEST_F(TextBoxInputMethodTest, ThePreeditPushesTheFollowingCharactersAside) {
    // The box with "a|bc" and the pre-edit "XY" looks as the box with
    // "aXYbc" does above the pre-edit's underline.
    TextBox plain;
    for (TextBox *b : {&box, &plain}) {
        b->resize(300, 60);
        b->show();
    }
    plain.setText("aWWbc");
    box.setText("abc");
    box.setSelStart(1);
    send(QStringLiteral("WW"));
    box.clearFocus();
    const QImage withPreedit = box.viewport()->grab().toImage();
    const QImage typed = plain.viewport()->grab().toImage();
    const QRectF line = plain.positionRect(0);
    // The characters after the pre-edit: from its end to the end of "c".
    const int from = qRound(plain.positionRect(3).x()) + 1;
    const int to = qRound(plain.positionRect(5).x());
    int same = 0, inked = 0;
    for (int y = qRound(line.top()); y < qRound(line.top() + line.height() * 0.6); ++y) {
        for (int x = from; x < to; ++x) {
            const bool ink = qGray(typed.pixel(x, y)) < 128;
            inked += ink;
            same += ink == (qGray(withPreedit.pixel(x, y)) < 128);
        }
    }
    ASSERT_GT(inked, 0);
    EXPECT_GT(same, (to - from) * qRound(line.height() * 0.6) * 9 / 10);
}

} // namespace
