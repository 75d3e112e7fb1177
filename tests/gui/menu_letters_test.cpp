// The menu bar's letters: "&Kódovanie" and "S&kiny" share K, and Alt+K
// reaches both as a desktop's menu bar does, with real key presses.

#include "MainWindowFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class MenuLettersTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        makeForm();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override {
        while (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    }

    static QWidget *openMenu() { return QApplication::activePopupWidget(); }
    // A key as the user presses it: to the open menu, else to what has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *to = openMenu() ? openMenu() : QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyClick(to, key, modifiers);
    }
    QMenu *kodovanie() const { return form->menus.kodov; }
    QMenu *skiny() const { return form->menus.mnuSkiny; }
};

TEST_F(MenuLettersTest, AltKOpensKodovanieWheneverNoMenuIsOpenAndMovesOnWhileOneIs) {
    // Several rounds: what the rounds before did must not change the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        press(Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(openMenu(), kodovanie());
        press(Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(openMenu(), skiny()) << "again while the bar's menu is open: the next menu with K";
        press(Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(openMenu(), kodovanie()) << "from the last back to the first";
        if (round == 1) press(Qt::Key_K, Qt::AltModifier); // closed while Skiny is open
        press(Qt::Key_Escape);
        EXPECT_EQ(openMenu(), nullptr);
        press(Qt::Key_Escape); // the bar lets go of the keyboard
    }
}

TEST_F(MenuLettersTest, ALetterOfOneMenuAloneAndAnItemsLetterAreQtsOwn) {
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(openMenu(), form->menus.mnuSubor);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    // In an open menu, K alone picks that menu's item with K: "Automatické ASCII &kódovanie".
    press(Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(openMenu(), kodovanie());
    bool triggered = false;
    QObject::connect(form->menus.mnuAuto, &QAction::triggered, form, [&triggered] { triggered = true; });
    press(Qt::Key_K);
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered; }));
}

} // namespace
