// The text box's own view: keys and the mouse move the caret and select by
// bytes, a line's positions are those Qt's own layout gives the same
// characters, and what is painted is what Qt's layout would paint.

#include "desktop/Fonts.h"
#include "textbox/TextBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class TextBoxViewTest : public ::testing::Test {
protected:
    TextBox box;

    void SetUp() override {
        box.setFont(designTextFont());
        box.resize(300, 200);
        box.show();
        box.setFocus();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&box, k, modifiers); }
    // The point of the viewport between a position's character and the one before.
    QPoint pointOf(int position) const {
        const QRectF r = box.positionRect(position);
        return {qRound(r.x()), qRound(r.center().y())};
    }
};

// Where Qt's own layout puts each position of a line shown on its own.
std::vector<qreal> qtPositions(const QString &line, const QFont &font) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine l = layout.createLine();
    layout.endLayout();
    std::vector<qreal> x;
    for (int i = 0; i <= line.size(); ++i) x.push_back(l.cursorToX(i));
    return x;
}

TEST_F(TextBoxViewTest, KeysMoveAndSelectByBytes) {
    struct Move {
        const char *name;
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectedCaret;
        int expectedAnchor;
    };
    // Lines: "ab" 0-2, "cd ef" 4-9, "" 11, "ghi" 13-16.
    const std::string text = "ab\r\ncd ef\r\n\r\nghi";
    const Move moves[] = {
        {"Right steps over a line break whole", 2, Qt::Key_Right, {}, 4, 4},
        {"Left steps back over it", 4, Qt::Key_Left, {}, 2, 2},
        {"Home", 7, Qt::Key_Home, {}, 4, 4},
        {"End", 5, Qt::Key_End, {}, 9, 9},
        {"Ctrl+Home", 14, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {"Ctrl+End", 1, Qt::Key_End, Qt::ControlModifier, 16, 16},
        {"Down keeps the column", 1, Qt::Key_Down, {}, 5, 5},
        {"Down into an empty line", 6, Qt::Key_Down, {}, 11, 11},
        {"Up from the first line stays", 1, Qt::Key_Up, {}, 1, 1},
        {"Down from the last line stays", 14, Qt::Key_Down, {}, 14, 14},
        {"Shift+Right selects", 0, Qt::Key_Right, Qt::ShiftModifier, 1, 0},
        {"Shift+Right selects a line break whole", 2, Qt::Key_Right, Qt::ShiftModifier, 4, 2},
        {"Shift+End", 4, Qt::Key_End, Qt::ShiftModifier, 9, 4},
        {"Shift+Ctrl+End", 5, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier, 16, 5},
        {"Ctrl+Right to the next word", 4, Qt::Key_Right, Qt::ControlModifier, 7, 7},
        {"Ctrl+Left to the word's start", 8, Qt::Key_Left, Qt::ControlModifier, 7, 7},
        {"Ctrl+Left over spaces to the word before", 7, Qt::Key_Left, Qt::ControlModifier, 4, 4},
        {"Page Down to the last line", 1, Qt::Key_PageDown, {}, 14, 14},
        {"Page Up to the first line", 14, Qt::Key_PageUp, {}, 1, 1},
    };
    box.setText(text);
    for (const Move &m : moves) {
        SCOPED_TRACE(m.name);
        box.setSelStart(m.caret);
        key(m.key, m.modifiers);
        EXPECT_EQ(box.caretPosition(), m.expectedCaret);
        EXPECT_EQ(box.anchorPosition(), m.expectedAnchor);
    }
    EXPECT_EQ(box.text(), text);
}

TEST_F(TextBoxViewTest, BackspaceAndDeleteTakeALineBreakWhole) {
    box.setText("ab\r\ncd");
    box.setSelStart(4);
    key(Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "abcd");
    box.setText("ab\r\ncd");
    box.setSelStart(2);
    key(Qt::Key_Delete);
    EXPECT_EQ(box.text(), "abcd");
    // A position between CR and LF does not exist: the caret goes past the pair.
    box.setText("ab\r\ncd");
    box.setSelStart(3);
    EXPECT_EQ(box.selStart(), 4);
}

TEST_F(TextBoxViewTest, TheMouseMovesAndSelects) {
    box.setText("first line\r\nsecond line here\r\nthird");
    // A click between two characters puts the caret between them.
    for (const int position : {0, 3, 12, 19, 30, 35}) {
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, pointOf(position));
        EXPECT_EQ(box.caretPosition(), position) << position;
        EXPECT_EQ(box.selLength(), 0);
    }
    // A drag selects from the press to the release, across lines.
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, pointOf(2));
    QTest::mouseMove(box.viewport(), pointOf(9));
    QTest::mouseMove(box.viewport(), pointOf(15));
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, pointOf(15));
    EXPECT_EQ(box.anchorPosition(), 2);
    EXPECT_EQ(box.caretPosition(), 15);
    EXPECT_EQ(box.selText(), "rst line\r\nsec");
    // Shift+click moves the selection's end.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf(20));
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 18);
    // A double click selects the word.
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, pointOf(14));
    EXPECT_EQ(box.selText(), "second");
}

// The x of every position of a line is where Qt's layout of the same
// characters puts it (advances and kerning), however long the line and
// after changes in the middle of it; a tab goes on to the next stop.
TEST_F(TextBoxViewTest, PositionsInALongLineAreQtsOwn) {
    box.setText("a\tb\t\tc");
    const std::vector<qreal> tabs = qtPositions(TextBox::toDisplay(box.text()), box.font());
    for (int position = 0; position <= box.length(); ++position)
        EXPECT_NEAR(box.lineX(position), tabs[static_cast<std::size_t>(position)], 0.02) << position;

    std::mt19937 rng(1250);
    const std::string letters = "AVTWYaeoruvwy.,;: 0123456789\x8A\x9E\xE1\xF4\x01\x7F";
    std::string line;
    for (int i = 0; i < 6000; ++i) line += letters[rng() % letters.size()];
    box.setText(line);
    // A change in the middle and one at the end, as typing makes them.
    box.setSelStart(3000);
    box.setSelText("Te");
    box.setSelStart(box.length());
    QTest::keyClicks(&box, QStringLiteral("AV"));
    const std::string now = box.text();
    const std::vector<qreal> expected = qtPositions(TextBox::toDisplay(now), box.font());
    for (int position = 0; position <= box.length(); position += position < 20 || position > box.length() - 20 ? 1 : 97)
        ASSERT_NEAR(box.lineX(position), expected[static_cast<std::size_t>(position)], 0.02) << position;
    ASSERT_NEAR(box.lineX(box.length()), expected.back(), 0.02);
}

// Scrolled to the end of a long line, the view paints what Qt's layout
// paints there: the same characters at the same places.
TEST_F(TextBoxViewTest, TheVisiblePartOfALongLineIsPaintedAsQtPaintsIt) {
    std::string line;
    while (line.size() < 20000) line += "Dlh\xFD riadok \x8A\x9E\xE1 AV Wa Te 0123 ";
    QPalette colours = box.palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    box.setPalette(colours);
    box.setText(line);
    box.setSelStart(box.length());
    box.clearFocus(); // no caret
    ASSERT_GT(box.horizontalScrollBar()->value(), 0);
    const QImage shown = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Qt's layout of the whole line, moved as the view is scrolled.
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QTextLayout layout(TextBox::toDisplay(line), box.font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        l.setPosition(QPointF(0, 0));
        layout.endLayout();
        QPainter painter(&expected);
        painter.setPen(Qt::black);
        layout.draw(&painter, box.positionRect(0).topLeft());
    }
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != expected.pixel(x, y);
            inked += shown.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(inked, 200); // the line's end is there
    EXPECT_LE(differing, inked / 50) << differing << " of " << inked;
}

} // namespace
