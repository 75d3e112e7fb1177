#pragma once

#include "LookFixture.h"

#include "dialogs/DialogCommands.h"

#include <QTest>

// The window fixture with the auxiliary windows' opener at hand.
class DialogsFixture : public LookFixture {
protected:
    DialogCommands &dialogs() { return app->dialogs(); }

    // The shipped picture of skin n in the program's folder.
    void useShippedPicture(int n) {
        const QString name = QStringLiteral("Skin%1.skn").arg(n);
        QFile::remove(paths.programFile(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZK_DATA_DIR "/") + name, paths.programFile(name)));
    }

    // The main window shown and active, so its shortcuts (F1, F5, F6) work.
    void activateForm() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Opens a window of the running program through its menu item and hands it over.
    template <class Window>
    Window &open(QAction *item, Window *(DialogCommands::*which)() const) {
        item->trigger();
        Window *w = (dialogs().*which)();
        if (!w) throw std::runtime_error("the window did not open");
        return *w;
    }
};
