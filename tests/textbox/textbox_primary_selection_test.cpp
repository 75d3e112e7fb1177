// A selection made with the keyboard becomes the X11 primary selection, as a
// mouse selection does (and as in Qt's own plain text box). The offscreen
// platform has no primary selection: there the case is skipped, and CTest
// runs it again on a virtual X display (textbox_primary_selection).

#include "textbox/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TextBoxPrimarySelection, AKeyboardSelectionBecomesThePrimarySelection) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        if (qEnvironmentVariableIsSet("ZK_NEEDS_PRIMARY_SELECTION")) FAIL() << "this display has no primary selection";
        GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                     << " has no primary selection; CTest's textbox_primary_selection runs this on X";
    }
    TextBox box;
    box.resize(400, 200);

    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        const char *name;
        Keys keys;
        QString primary;
    };
    // "Dobrý deň, svet" and a second line, in code page 1250.
    const std::string text = "Dobr\xFD de\xF2, svet\r\n\xEF" "al\x9A\xED riadok";
    const Case cases[] = {
        {"Shift+Right", {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, QStringLiteral("Dob")},
        {"Shift+End", {{Qt::Key_End, shift}}, QStringLiteral("Dobrý deň, svet")},
        {"Ctrl+Shift+Right", {{Qt::Key_Right, ctrlShift}, {Qt::Key_Right, ctrlShift}}, QStringLiteral("Dobrý deň")},
        {"Shift+Down over the line end", {{Qt::Key_Down, shift}, {Qt::Key_End, shift}},
         QStringLiteral("Dobrý deň, svet\nďalší riadok")},
        {"Shift+Left back from the end", {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}},
         QStringLiteral("ok")},
    };
    for (const Case &c : cases) {
        box.setText(text);
        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
        clipboard->setText(QStringLiteral("before"), QClipboard::Selection);
        for (const auto &[key, modifiers] : c.keys) QTest::keyClick(&box, key, modifiers);
        EXPECT_EQ(clipboard->text(QClipboard::Selection), c.primary) << c.name;
        // The ordinary clipboard is left alone.
        EXPECT_NE(clipboard->text(QClipboard::Clipboard), c.primary) << c.name;
    }

    // A move without Shift ends the selection but leaves the primary
    // selection as it was, as X11 programs do.
    box.setText(text);
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_End, shift);
    QTest::keyClick(&box, Qt::Key_Home);
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("Dobrý deň, svet"));
}

} // namespace
