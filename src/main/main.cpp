#include "app/AppPaths.h"
#include "app/Application.h"
#include "desktop/CommandLine.h"
#include "desktop/FileArrivals.h"
#include "window/ProgramIcon.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "desktop/SingleInstance.h"
#include "desktop/SlovakQtTexts.h"
#include "platform/QtPlatform.h"
#include "platform/TestReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Writes a text to the terminal; a write that fails (a full disk behind a
// redirection) is said on the error output and ends with status 1.
int answer(std::FILE *stream, const QString &text, int status) {
    const QByteArray bytes = text.toLocal8Bit();
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) != static_cast<size_t>(bytes.size()) ||
        std::fflush(stream) != 0) {
        std::fputs(QStringLiteral("Zakrutnik: text sa nepodarilo vypísať.\n").toLocal8Bit().constData(), stderr);
        return 1;
    }
    return status;
}

QStringList rawArguments(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[]) {
    // --help and --version answer before anything needs a display.
    const CommandLine early = CommandLine::parse(rawArguments(argc, argv), QDir::currentPath());
    if (early.action == CommandLine::Action::Help) return answer(stdout, CommandLine::helpText(), 0);
    if (early.action == CommandLine::Action::Version) return answer(stdout, CommandLine::versionText(), 0);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zakrutnik"));
    // The window's class and Wayland app id name the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("zakrutnik"));
    QApplication::setWindowIcon(programIcon());

    // Qt has taken its own options (-platform, -style, ...) by now.
    const CommandLine line = CommandLine::parse(QCoreApplication::arguments(), QDir::currentPath());
    if (line.action == CommandLine::Action::Error)
        return answer(stderr, QStringLiteral("Zakrutnik: %1\nPomoc: Zakrutnik --help\n").arg(line.error), 2);

    // A later start hands its files to the running copy, which comes forward.
    SingleInstance instance;
    if (!instance.isFirst()) {
        if (instance.handOver(line.files, SingleInstance::activationTokenOfThisStart())) return 0;
        return answer(stderr, QStringLiteral("Zakrutnik: program už beží, ale neodpovedá.\n"), 1);
    }
    instance.listen();

    // The program speaks Slovak, and so do the standard dialogs it borrows
    // from Qt (file, colour, buttons), whatever the desktop's language.
    SlovakQtTexts qtTexts;
    if (qtTexts.load()) QApplication::installTranslator(&qtTexts);

    registerFallbackFonts();
    QApplication::setFont(designTextFont());

    QtPlatform platform;
    Application zakrutnik(platform, AppPaths::forCurrentUser());
    MainWindow &window = zakrutnik.window();
    zakrutnik.load();
    window.adjustSize();
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();

    QObject::connect(&instance, &SingleInstance::requested, &window,
                     [&zakrutnik](const QStringList &files, const QByteArray &token) {
                         zakrutnik.takeLaterStart(files, token);
                     });
    // The files named here, once the window is up.
    if (!line.files.isEmpty())
        QTimer::singleShot(0, &window, [&zakrutnik, files = line.files] { zakrutnik.arrivals().bringIn(files); });
    // Once the event loop runs: the window is up and start-up is done.
    QTimer::singleShot(0, &window, [] { test_report::say("ready"); });
    return app.exec();
}
