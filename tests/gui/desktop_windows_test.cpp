// The main window as a desktop sees it: its icon, a fixed size that cannot be
// maximised, and the tips window opened at start kept above it.

#include "MainWindowFixture.h"

#include "window/ProgramIcon.h"
#include "dialogs/TipsWindow.h"

#include <QTest>

namespace {

class DesktopWindowTest : public MainWindowFixture {};

TEST_F(DesktopWindowTest, TheProgramHasItsIconAtEverySizeADesktopAsksFor) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256}) {
        const QPixmap pixmap = icon.pixmap(size, size);
        EXPECT_FALSE(pixmap.isNull()) << size;
        EXPECT_EQ(pixmap.width(), size) << size;
    }
}

TEST_F(DesktopWindowTest, TheMainWindowCannotBeMaximised) {
    makeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QSize before = form->size();
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->minimumSize(), before);
    form->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isMaximized(); }));
    EXPECT_EQ(form->size(), before);
    form->showFullScreen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isFullScreen(); }));
    EXPECT_EQ(form->size(), before);
}

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Show) ++shown;
        return false;
    }
};

TEST_F(DesktopWindowTest, TipsOpenedBeforeTheMainWindowAreShownAgainAfterIt) {
    SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Tipy"),
                                        QStringLiteral("1"));
    makeForm();
    auto *tips = form->findChild<TipsWindow *>();
    ASSERT_TRUE(tips);
    ASSERT_TRUE(tips->isVisible());
    ShowCounter counter;
    tips->installEventFilter(&counter);
    form->show();
    // Its window is made anew with the main window as its parent on the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.shown == 1; }));
    EXPECT_TRUE(tips->isVisible());
    ASSERT_TRUE(tips->windowHandle());
    EXPECT_EQ(tips->windowHandle()->transientParent(), form->windowHandle());
}

} // namespace
