#include "app/AppPaths.h"
#include "app/Application.h"
#include "app/Fonts.h"
#include "app/Form1.h"
#include "app/SingleInstance.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zakrutnik"));

    // A second start ends at once and shows nothing.
    const SingleInstance instance;
    if (!instance.isFirst()) return 0;

    // The program speaks Slovak; the standard dialogs it borrows from Qt (file,
    // colour, buttons) speak the user's language when Qt has it.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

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
    return app.exec();
}
