// The window's command keys pressed in the text box while their command is
// disabled: the box must not give them a meaning of its own.

#include "CodingFixture.h"

#include <functional>

namespace {

class CommandKeysTest : public CodingFixture {};

// Ctrl+A is "Vložiť <nekodovat>". Where that command is disabled the key
// does nothing at all: were it to select the whole text, the next typed
// letter would replace it (for good while automatic coding forbids undo).
TEST_F(CommandKeysTest, CtrlAWhileTheFenceCommandIsDisabledLeavesTextAndSelectionAlone) {
    struct Case {
        const char *state;
        std::function<void()> enter;
    };
    const Case cases[] = {
        {"Xor method, plain text",
         [this] {
             use(Method::Xor, 1, true);
             setText("hello");
         }},
        {"automatic coding",
         [this] {
             use(Method::Ascii, 1, true);
             platform.inputAnswers.push_back(QStringLiteral("1"));
             form->click(m().mnuAuto);
             QTest::keyClicks(form->textBox, QStringLiteral("hello"));
         }},
        {"encoded, typing forbidden",
         [this] {
             use(Method::Ascii, 1, false);
             setText("hello");
             encode(QStringLiteral("1"));
         }},
        {"Xor encoded, typing allowed",
         [this] {
             use(Method::Xor, 1, true);
             setText("hello");
             encode(QStringLiteral("1"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        makeForm();
        c.enter();
        showActive();
        ASSERT_FALSE(m().mnuNekod->isEnabled());
        const std::string before = text();
        ASSERT_FALSE(before.empty());
        form->textBox->setSelStart(2);
        QTest::keyClick(form->textBox, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(text(), before);
        EXPECT_EQ(form->textBox->selStart(), 2);
        EXPECT_EQ(form->textBox->selLength(), 0);
    }
}

} // namespace
