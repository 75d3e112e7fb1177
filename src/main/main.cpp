#include "app/AppPaths.h"
#include "app/Application.h"
#include "app/Fonts.h"
#include "app/Form1.h"
#include "app/SingleInstance.h"
#include "app/SlovakQtTexts.h"
#include "platform/QtPlatform.h"
#include "platform/TestReport.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zakrutnik"));

    // A second start ends at once and shows nothing.
    const SingleInstance instance;
    if (!instance.isFirst()) return 0;

    // The program speaks Slovak, and so do the standard dialogs it borrows
    // from Qt (file, colour, buttons), whatever the desktop's language.
    SlovakQtTexts qtTexts;
    if (qtTexts.load()) QApplication::installTranslator(&qtTexts);

    registerFallbackFonts();
    QApplication::setFont(designTextFont());

    QtPlatform platform;
    Application zakrutnik(platform, AppPaths::forCurrentUser());
    Form1 &window = zakrutnik.window();
    zakrutnik.load();
    window.adjustSize();
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    // Once the event loop runs: the window is up and start-up is done.
    QTimer::singleShot(0, &window, [] { test_report::say("ready"); });
    return app.exec();
}
