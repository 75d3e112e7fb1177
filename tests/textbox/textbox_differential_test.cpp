// The box beside Qt's own plain text box: the same text in the same font and
// size, driven by the same keys and mouse, must end with the same text,
// caret, selection and scroll position after each row. A row where the box
// differs on purpose says why.

#include "textbox/TextBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the user sees of a box, counted as shown (a line break is one character).
struct State {
    QString text;
    int caret = 0;
    int anchor = 0;
    int firstLine = 0;
    bool operator==(const State &) const = default;
};

std::ostream &operator<<(std::ostream &out, const State &s) {
    return out << "caret " << s.caret << ", anchor " << s.anchor << ", first line " << s.firstLine << ", text \""
               << s.text.left(40).toStdString() << (s.text.size() > 40 ? "..." : "") << '"';
}

// One of the two boxes, as the rows drive it.
class Driven {
public:
    virtual ~Driven() = default;
    virtual QWidget *widget() = 0;
    virtual QWidget *viewport() = 0;
    virtual void setText(const QString &shown) = 0;
    virtual void place(int caret, int anchor) = 0;
    virtual State state() const = 0;
    // The point between a character and the one before, on its line's middle.
    virtual QPoint pointOf(int offset) const = 0;
    // The offsets the program counts for the selection (its length).
    virtual int selectionLength() const = 0;

    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(widget(), k, m); }
    void type(const char *text) { QTest::keyClicks(widget(), QString::fromUtf8(text)); }
    void click(int offset, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(viewport(), Qt::LeftButton, m, pointOf(offset));
    }
    void doubleClick(int offset) {
        // As a real double click comes: a press, a release, then the double click and its release.
        const QPoint p = pointOf(offset);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, p);
    }
    void tripleClick(int offset) {
        doubleClick(offset);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, pointOf(offset));
    }
    void drag(int from, int to) {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, pointOf(from));
        QTest::mouseMove(viewport(), pointOf(to));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, pointOf(to));
    }
};

class DrivenTextBox : public Driven {
public:
    TextBox box;
    QWidget *widget() override { return &box; }
    QWidget *viewport() override { return box.viewport(); }
    void setText(const QString &shown) override { box.setText(TextBox::fromDisplay(shown)); }
    void place(int caret, int anchor) override {
        box.select(box.positionOfOffset(anchor), box.positionOfOffset(caret));
        box.ensureCursorVisible(); // as QPlainTextEdit::setTextCursor does
    }
    int offsetOf(int position) const { return position - box.lineOfPosition(position); }
    State state() const override {
        return {box.toPlainText(), offsetOf(box.caretPosition()), offsetOf(box.anchorPosition()),
                box.verticalScrollBar()->value()};
    }
    QPoint pointOf(int offset) const override {
        const QRectF r = box.positionRect(box.positionOfOffset(offset));
        return {qRound(r.x()), qRound(r.center().y())};
    }
    int selectionLength() const override { return box.selLength(); }
};

class DrivenPlainTextEdit : public Driven {
public:
    QPlainTextEdit edit;
    DrivenPlainTextEdit() {
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        // Both scroll bars always, as the box has them, so both views are as high.
        edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QWidget *widget() override { return &edit; }
    QWidget *viewport() override { return edit.viewport(); }
    void setText(const QString &shown) override { edit.setPlainText(shown); }
    void place(int caret, int anchor) override {
        QTextCursor c = edit.textCursor();
        c.setPosition(anchor);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
    }
    State state() const override {
        const QTextCursor c = edit.textCursor();
        return {edit.toPlainText(), c.position(), c.anchor(), edit.verticalScrollBar()->value()};
    }
    QPoint pointOf(int offset) const override {
        QTextCursor c = edit.textCursor();
        c.setPosition(offset);
        const QRect r = edit.cursorRect(c);
        return {r.x(), r.center().y()};
    }
    int selectionLength() const override {
        return static_cast<int>(edit.textCursor().selectedText().size());
    }
};

struct Row {
    const char *name;
    const char *text; // UTF-8, as shown; empty: the text the previous row left
    int caret;        // where the row begins (-1: where the previous row left it)
    int anchor;
    std::function<void(Driven &)> drive;
    // Why the box differs here on purpose; the row must still differ.
    const char *deliberate = nullptr;
    // What is compared; the state unless a row says otherwise.
    std::function<int(const Driven &)> measure = nullptr;
};

// Lines of a screenful and more, for the page keys and the scrolling.
QString longText() {
    QString text;
    for (int i = 0; i < 40; ++i) text += QStringLiteral("riadok %1 s nejak\u00FDm textom\n").arg(i);
    return text + QStringLiteral("koniec");
}

class TextBoxDifferentialTest : public ::testing::Test {
protected:
    DrivenTextBox mine;
    DrivenPlainTextEdit qts;

    void SetUp() override {
        qts.edit.setFont(mine.box.font());
        for (Driven *d : {static_cast<Driven *>(&mine), static_cast<Driven *>(&qts)}) {
            d->widget()->resize(300, 200);
            d->widget()->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mine.widget()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qts.widget()));
    }

    void run(const std::vector<Row> &rows) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            for (Driven *d : {static_cast<Driven *>(&mine), static_cast<Driven *>(&qts)}) {
                // Each box takes the keys in turn, with the focus, as the user gives them.
                d->widget()->activateWindow();
                d->widget()->setFocus();
                if (row.text[0] != '\0') d->setText(QString::fromUtf8(row.text));
                if (row.caret >= 0) d->place(row.caret, row.anchor);
                row.drive(*d);
                QApplication::processEvents();
            }
            const bool same = row.measure ? row.measure(mine) == row.measure(qts) : mine.state() == qts.state();
            if (row.deliberate) {
                EXPECT_FALSE(same) << "no longer differs from Qt's box; the row's mark can go: " << row.deliberate;
            } else if (row.measure) {
                EXPECT_EQ(row.measure(mine), row.measure(qts)) << "box: " << mine.state() << "\nQt's: " << qts.state();
            } else {
                EXPECT_EQ(mine.state(), qts.state());
            }
            // The next row starts from the same state, whatever this one did.
            if (!same) mine.place(qts.state().caret, qts.state().anchor);
        }
    }
};

using K = Qt::Key;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

TEST_F(TextBoxDifferentialTest, KeysMoveSelectAndEditAsInQtsOwnBox) {
    const char *slovak = "Žltý kôň, úpel (ďábelské) ódy.\n  dva  medzery\n\ntretí riadok";
    run({
        {"Right and Left", slovak, 0, 0, [](Driven &d) { d.key(K::Key_Right); d.key(K::Key_Right); d.key(K::Key_Left); }},
        {"End and Home", "", 3, 3, [](Driven &d) { d.key(K::Key_End); d.key(K::Key_Left); d.key(K::Key_Home); }},
        {"Right over a line end", "", 30, 30, [](Driven &d) { d.key(K::Key_Right); }},
        {"Ctrl+Right over words and marks", "", 0, 0, [](Driven &d) { for (int i = 0; i < 6; ++i) d.key(K::Key_Right, kCtrl); }},
        {"Ctrl+Left back", "", 30, 30, [](Driven &d) { for (int i = 0; i < 6; ++i) d.key(K::Key_Left, kCtrl); }},
        {"Ctrl+Right over blanks at a line's start", "", 31, 31, [](Driven &d) { d.key(K::Key_Right, kCtrl); d.key(K::Key_Right, kCtrl); }},
        {"Down keeps the column", "", 20, 20, [](Driven &d) { d.key(K::Key_Down); d.key(K::Key_Down); d.key(K::Key_Down); }},
        {"Up keeps it too", "", -1, -1, [](Driven &d) { d.key(K::Key_Up); d.key(K::Key_Up); }},
        {"Ctrl+End and Ctrl+Home", "", 5, 5, [](Driven &d) { d.key(K::Key_End, kCtrl); d.key(K::Key_Home, kCtrl); }},
        {"Shift+Right and Shift+Left select", "", 2, 2, [](Driven &d) { d.key(K::Key_Right, kShift); d.key(K::Key_Right, kShift); d.key(K::Key_Left, kShift); }},
        {"Shift+End", "", 4, 4, [](Driven &d) { d.key(K::Key_End, kShift); }},
        {"Shift+Down over a line end", "", 25, 25, [](Driven &d) { d.key(K::Key_Down, kShift); }},
        {"Ctrl+Shift+Right", "", 0, 0, [](Driven &d) { d.key(K::Key_Right, kShift | kCtrl); d.key(K::Key_Right, kShift | kCtrl); }},
        {"Left ends a selection at its start", "", 3, 8, [](Driven &d) { d.key(K::Key_Left); }},
        {"Right ends it at its end", "", 3, 8, [](Driven &d) { d.key(K::Key_Right); }},
        {"Ctrl+A selects all", "", 3, 3, [](Driven &d) { d.key(K::Key_A, kCtrl); }},
        {"typing", "", 5, 5, [](Driven &d) { d.type("abc"); }},
        {"typing over a selection", "", 0, 4, [](Driven &d) { d.type("X"); }},
        {"Backspace and Delete", "", 6, 6, [](Driven &d) { d.key(K::Key_Backspace); d.key(K::Key_Delete); }},
        {"Ctrl+Backspace and Ctrl+Delete", "", 12, 12, [](Driven &d) { d.key(K::Key_Backspace, kCtrl); d.key(K::Key_Delete, kCtrl); }},
        {"Enter", "", 4, 4, [](Driven &d) { d.key(K::Key_Return); }},
        {"Backspace over a line end", "", 5, 5, [](Driven &d) { d.key(K::Key_Backspace); }},
        {"Tab is a character", "", 0, 0, [](Driven &d) { d.key(K::Key_Tab); }},
        {"undo of typing", "", 10, 10, [](Driven &d) { d.type("xyz"); d.key(K::Key_Z, kCtrl); }},
        {"undo twice", "", 10, 10, [](Driven &d) { d.type("xy"); d.key(K::Key_Left); d.type("z"); d.key(K::Key_Z, kCtrl); d.key(K::Key_Z, kCtrl); },
         "single-step undo: undoing again brings the change back, as the program's one undo step does"},
        {"the selection's length", "a\nb", 0, 0, [](Driven &d) { d.key(K::Key_End, kShift | kCtrl); },
         "a line end is CR LF, two characters wherever the program counts", [](const Driven &d) { return d.selectionLength(); }},
    });
}

TEST_F(TextBoxDifferentialTest, PageKeysMoveByWhatTheViewScrolls) {
    const QByteArray text = longText().toUtf8();
    run({
        {"Page Down", text.constData(), 0, 0, [](Driven &d) { d.key(K::Key_PageDown); }},
        {"Page Down three times, Page Up twice", "", 0, 0, [](Driven &d) {
             for (int i = 0; i < 3; ++i) d.key(K::Key_PageDown);
             for (int i = 0; i < 2; ++i) d.key(K::Key_PageUp);
         }},
        {"Page Down at the end", "", -1, -1, [](Driven &d) { d.key(K::Key_End, kCtrl); d.key(K::Key_PageDown); }},
        {"Page Up at the start", "", 30, 30, [](Driven &d) { d.key(K::Key_Home, kCtrl); d.key(K::Key_PageUp); }},
        {"Shift+Page Down selects", "", 5, 5, [](Driven &d) { d.key(K::Key_PageDown, kShift); }},
        {"Shift+Page Up selects", "", -1, -1, [](Driven &d) { d.key(K::Key_PageDown); d.key(K::Key_PageUp, kShift); }},
    });
}

TEST_F(TextBoxDifferentialTest, TheMouseSelectsAsInQtsOwnBox) {
    const char *text = "slovo, dve  medzery; koniec.\ndruh\u00FD riadok";
    run({
        {"a click places the caret", text, 0, 0, [](Driven &d) { d.click(9); }},
        {"Shift+click selects to it", "", 3, 3, [](Driven &d) { d.click(12, kShift); }},
        {"a double click selects a word", "", 0, 0, [](Driven &d) { d.doubleClick(2); }},
        {"a double click on a mark selects the mark", "", 0, 0, [](Driven &d) { d.doubleClick(5); }},
        {"a double click on the first of two blanks", "", 0, 0, [](Driven &d) { d.doubleClick(10); }},
        {"a double click on the second of two blanks", "", 0, 0, [](Driven &d) { d.doubleClick(11); }},
        {"Shift+click after a double click extends by words", "", 0, 0, [](Driven &d) {
             d.doubleClick(2);
             d.click(14, kShift);
         }},
        {"a triple click selects the line with its line end", "", 0, 0, [](Driven &d) { d.tripleClick(8); }},
        {"a triple click on the last line", "", 0, 0, [](Driven &d) { d.tripleClick(33); }},
        {"a drag selects", "", 0, 0, [](Driven &d) { d.drag(2, 16); }},
        {"a drag backwards", "", 0, 0, [](Driven &d) { d.drag(16, 2); }},
    });
}

// A drag past the bottom scrolls the text along; the selection ends on the
// last line that shows, never on lines the user has not seen.
TEST_F(TextBoxDifferentialTest, ADragPastTheEdgeEndsOnTheLastLineShown) {
    TextBox &box = mine.box;
    mine.setText(longText());
    mine.place(0, 0);
    QWidget *view = box.viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, mine.pointOf(3));
    const QPoint below(40, view->height() + 30);
    QTest::mouseMove(view, below);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.verticalScrollBar()->value() >= 3; }, 5000));
    QTest::mouseRelease(view, Qt::LeftButton, {}, below);
    const QRectF caret = box.positionRect(box.caretPosition());
    EXPECT_GE(caret.top(), 0);
    EXPECT_LT(caret.top(), view->height());
    // The last line that shows, at least in part.
    EXPECT_GE(caret.bottom(), view->height() - caret.height());
}

} // namespace
