// The program's windows on a Wayland desktop (a headless weston): the main
// window cannot be maximised, and a request to maximise it does not end the
// program; the tips window opened at start stays above the main window.

#include "FormFixture.h"

#include "dialogs/Tipy.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace {

class WaylandWindow : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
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

TEST_F(WaylandWindow, AskedToMaximiseTheWindowKeepsItsSizeAndTheProgramRuns) {
    makeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QSize before = form->size();
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    // As the window's maximise button, a title-bar double click or a
    // desktop shortcut would ask; a protocol error ends this process here.
    for (int i = 0; i < 2; ++i) {
        form->showMaximized();
        roundTrip();
        form->windowHandle()->setWindowStates(Qt::WindowMaximized);
        roundTrip();
    }
    EXPECT_EQ(form->size(), before);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(WaylandWindow, TheTipsWindowOpenedAtStartIsAboveTheMainWindow) {
    SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Tipy"),
                                        QStringLiteral("1"));
    makeForm(); // start-up opens the tips before the main window shows
    auto *tips = form->findChild<Tipy *>();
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
