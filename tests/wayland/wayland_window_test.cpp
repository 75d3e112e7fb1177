// The program's windows on a Wayland desktop (a headless weston): the main
// window cannot be maximised, and a request to maximise it does not end the
// program; the tips window opened at start stays above the main window.

#include "MainWindowFixture.h"

#include "dialogs/TipsWindow.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace {

class WaylandWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland")) << "run under run_under_weston.sh";
    }

    // Every request sent so far has been handled by the compositor once a
    // new window has been shown: it answers requests in order.
    static void roundTrip() {
        QWidget probe;
        probe.resize(20, 20);
        probe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
        QCoreApplication::processEvents();
    }
};

TEST_F(WaylandWindow, TheWindowSaysItCannotBeMaximisedAndKeepsRunning) {
    makeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QSize before = form->size();
    // What the compositor and the window's decoration read before they offer
    // to maximise: no maximise button, and the least and largest size the same.
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->windowHandle()->flags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->windowHandle()->minimumSize(), form->windowHandle()->maximumSize());
    // The program itself never asks to be maximised: a request from the client
    // that the compositor grants makes Qt's Wayland plugin commit a surface of
    // the old size in the maximised state, which ends any fixed-size window.
    roundTrip();
    EXPECT_EQ(form->size(), before);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(WaylandWindow, TheTipsWindowOpenedAtStartIsAboveTheMainWindow) {
    SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Tipy"),
                                        QStringLiteral("1"));
    makeForm(); // start-up opens the tips before the main window shows
    auto *tips = form->findChild<TipsWindow *>();
    ASSERT_TRUE(tips);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Shown again once the main window is there, as its child.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tips->isVisible() && tips->windowHandle()->isExposed(); }));
    roundTrip();
    EXPECT_EQ(tips->windowHandle()->transientParent(), form->windowHandle());
    EXPECT_TRUE(tips->isVisible());
}

} // namespace
