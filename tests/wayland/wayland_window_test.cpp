// The program's windows on a Wayland desktop (a headless weston): the main
// window cannot be maximised, and a request to maximise it (or to fill the
// screen) is taken back without ending the program; the tips window opened at
// start stays above the main window.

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

    // The window is back in the normal state at its fixed size.
    static bool backToFixed(QWidget &window, QSize fixedSize) {
        QWindow *w = window.windowHandle();
        return w->windowStates() == Qt::WindowNoState && window.windowState() == Qt::WindowNoState &&
               window.size() == fixedSize && w->minimumSize() == w->maximumSize();
    }
};

// Every way the window can be asked to grow: the title bar that Qt draws on
// Wayland has a maximise button whatever the window says, and its click
// calls QWindow::setWindowStates, as the second row does.
struct GrowRequest {
    const char *name;
    void (*ask)(QWidget &window);
};

void PrintTo(const GrowRequest &request, std::ostream *out) { *out << request.name; }

class WaylandGrowRequest : public WaylandWindow, public ::testing::WithParamInterface<GrowRequest> {};

TEST_P(WaylandGrowRequest, IsTakenBackAndTheProgramKeepsRunning) {
    makeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QSize before = form->size();
    const auto backToFixed = [&] { return WaylandWindow::backToFixed(*form, before); };
    // Twice: the second request finds the window restored as the first left it.
    for (int round = 0; round < 2; ++round) {
        GetParam().ask(*form);
        // A surface of the wrong size in the maximised state would have ended
        // the program here, with the compositor's protocol error.
        roundTrip();
        ASSERT_TRUE(QTest::qWaitFor(backToFixed, 5000)) << "round " << round << ": " << form->width() << "x"
                                                        << form->height() << " state " << form->windowState();
        roundTrip();
        EXPECT_TRUE(backToFixed());
        EXPECT_TRUE(form->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WaylandGrowRequest,
    ::testing::Values(GrowRequest{"showMaximized", [](QWidget &w) { w.showMaximized(); }},
                      GrowRequest{"titleBarButton",
                                  [](QWidget &w) {
                                      QWindow *h = w.windowHandle();
                                      h->setWindowStates(h->windowStates() ^ Qt::WindowMaximized);
                                  }},
                      GrowRequest{"showFullScreen", [](QWidget &w) { w.showFullScreen(); }}),
    [](const ::testing::TestParamInfo<GrowRequest> &request) { return std::string(request.param.name); });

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

// The auxiliary windows are fixed in size too, and Qt's title bar offers
// them a maximise button all the same.
TEST_F(WaylandWindow, TheTipsWindowTakesBackTheTitleBarsMaximiseToo) {
    SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Tipy"),
                                        QStringLiteral("1"));
    makeForm();
    auto *tips = form->findChild<TipsWindow *>();
    ASSERT_TRUE(tips);
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tips->isVisible() && tips->windowHandle()->isExposed(); }));
    roundTrip();
    const QSize before = tips->size();
    for (int round = 0; round < 2; ++round) {
        QWindow *h = tips->windowHandle();
        h->setWindowStates(h->windowStates() ^ Qt::WindowMaximized);
        roundTrip();
        ASSERT_TRUE(QTest::qWaitFor([&] { return backToFixed(*tips, before); }, 5000))
            << "round " << round << ": " << tips->width() << "x" << tips->height();
        roundTrip();
        EXPECT_TRUE(backToFixed(*tips, before));
        EXPECT_TRUE(tips->isVisible());
    }
}

} // namespace
