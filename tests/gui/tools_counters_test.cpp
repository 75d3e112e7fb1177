// The counters under the text box, what refreshes them, and the selection
// commands that a mouse move over the text box enables.

#include "CodingFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

// Fixture with a selection setter, a mouse mover, and readers for the selection counter and its
// expected text.
class ToolsCountersTest : public CodingFixture {
protected:
    void select(int start, int length) {
        form->textBox->setSelStart(start);
        form->textBox->setSelLength(length);
    }
    // A real mouse move over the text; each one to a new place.
    void moveMouse() {
        static int step = 0;
        // Because step rises on each call, two calls in a row never land on the same x; x cycles
        // through 20 to 59.
        QTest::mouseMove(form->textBox->viewport(), QPoint(20 + (++step % 40), 20));
    }
    QString selectedCount() const { return form->selectionCounter->text(); }
    static QString count(int n) { return QString::fromUtf8("Vybraných znakov: ") + QString::number(n); }
};

TEST_F(ToolsCountersTest, ClickedCountersSayTheirCounts) {
    // 118 letters plus CRLF make 120 characters and one line break, so 2 lines.
    setText(std::string(118, 'x') + "\r\n");
    QTest::mouseClick(form->charCounter, Qt::LeftButton);
    expectLastMessage("Celkový počet znakov v texte je: 120 (maximálny počet znakov je 32766)",
                      MessageIcon::Information, "Počet znakov v texte");
    QTest::mouseClick(form->lineCounter, Qt::LeftButton);
    expectLastMessage("Celkový počet riadkov v texte je: 2", MessageIcon::Information, "Počet riadkov");
    select(5, 3);
    QTest::mouseClick(form->selectionCounter, Qt::LeftButton);
    expectLastMessage("Celkový počet vybraných znakov z textu je: 3", MessageIcon::Information, "Vybraných znakov");
    EXPECT_EQ(platform.messages.size(), 3u);
}

TEST_F(ToolsCountersTest, LinesCountLineBreaksPlusOne) {
    EXPECT_EQ(form->charCounter->text(), QStringLiteral("Znaky: 0"));
    EXPECT_EQ(form->lineCounter->text(), QStringLiteral("Riadky: 1"));
    setText("ab\r\ncd");
    EXPECT_EQ(form->lineCounter->text(), QStringLiteral("Riadky: 2"));
    form->textBox->setSelStart(6);
    // Return at the end adds CRLF: 6 characters become 8, and 2 lines become 3.
    QTest::keyClick(form->textBox, Qt::Key_Return);
    EXPECT_EQ(form->lineCounter->text(), QStringLiteral("Riadky: 3"));
    EXPECT_EQ(form->charCounter->text(), QStringLiteral("Znaky: 8"));
}

TEST_F(ToolsCountersTest, AKeyShowsTheSelectionAsItWasBeforeTheKey) {
    showActive();
    setText("abcdefgh");
    select(0, 3);
    // select() alone leaves the counter at 0; only a key or a mouse move refreshes it.
    EXPECT_EQ(selectedCount(), count(0)); // a selection alone refreshes nothing
    QTest::keyClick(form->textBox, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(form->textBox->selLength(), 4);
    // The counter shows 3 while 4 are selected, the selection before this key. The next key shows
    // 4, and the mouse move shows the current 5.
    EXPECT_EQ(selectedCount(), count(3));
    QTest::keyClick(form->textBox, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selectedCount(), count(4));
    moveMouse();
    EXPECT_EQ(selectedCount(), count(5));
}

// The table shows the rules. Select all is on unless everything is selected or the text is empty.
// The plain-text selection commands need a selection and plain text. mnuRiadky2 needs a selection,
// and typing allowed once the text is encoded or coding is automatic.
TEST_F(ToolsCountersTest, AMouseMoveEnablesTheSelectionCommands) {
    struct Case {
        const char *name;
        bool encoded, autoCoding, typingAllowed;
        const char *text;
        int start, length;
        bool cely, plainSelection, riadky2;
    };
    const Case cases[] = {
        {"plain, part selected", false, false, false, "abcd", 1, 2, true, true, true},
        {"plain, all selected", false, false, false, "abcd", 0, 4, false, true, true},
        {"plain, nothing selected", false, false, true, "abcd", 2, 0, true, false, false},
        {"empty", false, false, true, "", 0, 0, false, false, false},
        {"encoded, typing allowed", true, false, true, "abcd", 1, 2, true, false, true},
        {"encoded, typing forbidden", true, false, false, "abcd", 1, 2, true, false, false},
        {"automatic coding, typing allowed", false, true, true, "abcd", 1, 2, true, false, true},
        {"automatic coding, typing forbidden", false, true, false, "abcd", 1, 2, true, false, false},
    };
    showActive();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        coding().setEncoded(c.encoded);
        coding().setAutoCoding(c.autoCoding);
        // Typed coding is off in every case, so only the two switches above vary.
        coding().setCodingTyped(false);
        coding().setTypingAllowed(c.typingAllowed);
        select(c.start, c.length);
        // Every item starts the other way round, so the move must set each.
        m().mnuCely->setEnabled(!c.cely);
        m().enable(CommandGroup::SelectionOfPlainText, !c.plainSelection);
        m().mnuRiadky2->setEnabled(!c.riadky2);
        moveMouse();
        EXPECT_EQ(selectedCount(), count(c.length));
        EXPECT_EQ(m().mnuCely->isEnabled(), c.cely);
        expectEnabled({m().mnuDiak2, m().mnuVyb, m().mnuVyb2}, c.plainSelection);
        EXPECT_EQ(m().mnuRiadky2->isEnabled(), c.riadky2);
    }
}

TEST_F(ToolsCountersTest, ALockedTextCanBeSelectedAndCopiedWithTheKeyboard) {
    // Typing is forbidden here, so once the text is encoded the box is locked.
    use(Method::Ascii, 1, /*typingAllowed=*/false);
    setText("abcdef\r\nghij");
    encode(QStringLiteral("1"));
    TextBox &box = *form->textBox;
    ASSERT_TRUE(box.locked());
    const std::string coded = text();
    showActive();

    box.setSelStart(0);
    QTest::keyClick(&box, Qt::Key_Right);
    // Shift+Right twice from 1 selects bytes 1 and 2, which Ctrl+C copies as encoded bytes.
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 2);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QString::fromLatin1(TextBox::kMimeType)).toStdString(),
              coded.substr(1, 2));

    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    // From the caret at 1 to the end is all but the first byte.
    EXPECT_EQ(box.selLength(), box.length() - 1);
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 0);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.selStart(), box.length());

    QTest::keyClicks(&box, QStringLiteral("xy"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(text(), coded); // still no typing
}

} // namespace
