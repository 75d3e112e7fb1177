// The letter-by-letter title of the auxiliary windows as the window system
// gets it.

#include "DialogsFixture.h"

#include "dialogs/TitleReveal.h"

#include <QApplication>
#include <QWindow>

namespace {

class TitleRevealTest : public DialogsFixture {};

// Qt gives the window system the program's name for an empty title, so the
// reveal would begin with "Zakrutnik". Until the first letter shows, the
// window's title is a blank one instead.
TEST_F(TitleRevealTest, EveryAuxiliaryWindowStartsWithABlankTitleNeverTheProgramsName) {
    makeForm();
    const Menus &m = form->menus;
    for (QAction *item : {m.mnuAbout, m.mnuLicencia, m.mnuAS, m.mnuKody, m.mnuInfo, m.mnuFind, m.mnuTipy}) {
        SCOPED_TRACE(item->objectName().toStdString());
        const QWidgetList before = QApplication::topLevelWidgets();
        item->trigger();
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible() && w->findChild<TitleReveal *>()) window = w;
        ASSERT_NE(window, nullptr);
        TitleReveal &reveal = *window->findChild<TitleReveal *>();
        ASSERT_NE(window->windowHandle(), nullptr);

        const auto expectBlank = [&] {
            const QString native = window->windowHandle()->title();
            EXPECT_FALSE(native.isEmpty());
            EXPECT_TRUE(native.trimmed().isEmpty()) << native.toStdString();
            EXPECT_EQ(window->windowTitle(), QString()); // the caption itself holds no letter yet
        };
        expectBlank();
        reveal.tick(); // no letter yet
        expectBlank();
        reveal.tick();
        EXPECT_EQ(window->windowHandle()->title(), reveal.nazov().left(1));
        window->close();
        deleteClosedWindows();
    }
}

} // namespace
