#include "app/AppPaths.h"
#include "app/Application.h"
#include "desktop/CommandLine.h"
#include "desktop/FileArrivals.h"
#include "window/ProgramIcon.h"
#include "desktop/DesktopId.h"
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
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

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

// What a later start tells when the running copy did not take its request:
// what will become of its files.
QString notAnsweringText(SingleInstance::HandOver fate, qsizetype files) {
    if (fate == SingleInstance::HandOver::TooLarge)
        return QStringLiteral("Program Zakrutnik už beží, ale toľko súborov naraz (%1) mu odovzdať nemožno. "
                              "Otvorte ich po menších skupinách.")
            .arg(files);
    QString text = QStringLiteral("Program Zakrutnik už beží, ale neodpovedá.");
    if (fate == SingleInstance::HandOver::Queued)
        text += files == 0   ? QStringLiteral(" Jeho okno sa ukáže, keď začne znova odpovedať.")
                : files == 1 ? QStringLiteral(" Súbor sa v ňom otvorí, keď začne znova odpovedať.")
                             : QStringLiteral(" Súbory sa v ňom otvoria, keď začne znova odpovedať.");
    else if (files == 1)
        text += QStringLiteral(" Súbor mu nebol odovzdaný: otvorte ho, keď program začne znova odpovedať.");
    else if (files > 1)
        text += QStringLiteral(" Súbory mu neboli odovzdané: otvorte ich, keď program začne znova odpovedať.");
    return text;
}

// SIGTERM, SIGHUP and SIGINT end the program after an unsaved text is
// copied: the handler only writes the signal's number into a pipe, which the
// event loop reads (a handler may do little else).
int g_endingSignals[2] = {-1, -1};

extern "C" void noteEndingSignal(int signal) {
    const int saved = errno;
    const char number = static_cast<char>(signal);
    (void)!::write(g_endingSignals[1], &number, 1);
    errno = saved;
}

void copyUnsavedTextOnEndingSignals(QObject *owner, Application &zakrutnik) {
    if (::pipe2(g_endingSignals, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto *notifier = new QSocketNotifier(g_endingSignals[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [&zakrutnik] {
        char number = 0;
        if (::read(g_endingSignals[0], &number, 1) != 1) return;
        zakrutnik.keepUnsavedText();
        // Ended by the signal, as its sender expects.
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal ignored by whoever started the program (nohup) stays ignored.
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = noteEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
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

    // Qt's own option parser reads every argument, also those after "--",
    // which are file names ("-reverse", "-style"): it gets only those before.
    int qtArgc = argc;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) {
            qtArgc = i;
            break;
        }
    const QStringList fileNamesAfterDashes = rawArguments(argc, argv).mid(qtArgc);
    std::vector<char *> qtArgv(argv, argv + qtArgc);
    qtArgv.push_back(nullptr);

    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Zakrutnik"));
    // The window's class and Wayland app id name the desktop entry.
    QGuiApplication::setDesktopFileName(desktopId());

    // Qt has taken its own options (-platform, -style, ...) by now; "--" and
    // the names after it come back as they were.
    const CommandLine line =
        CommandLine::parse(QCoreApplication::arguments() + fileNamesAfterDashes, QDir::currentPath());
    if (line.action == CommandLine::Action::Error)
        return answer(stderr, QStringLiteral("Zakrutnik: %1\nPomoc: Zakrutnik --help\n").arg(line.error), 2);

    // A later start hands its files to the running copy, which comes forward.
    SingleInstance instance;
    if (!instance.isFirst()) {
        const auto fate = instance.handOver(line.files, SingleInstance::activationTokenOfThisStart());
        if (fate == SingleInstance::HandOver::Taken) return 0;
        // Said in a window too: a start from the desktop's menu has no terminal.
        const QString text = notAnsweringText(fate, line.files.size());
        const int status = answer(stderr, QStringLiteral("Zakrutnik: %1\n").arg(text), 1);
        QApplication::setWindowIcon(programIcon());
        QtPlatform().messageBox(text, MessageIcon::Warning, QStringLiteral("Zakrutnik"));
        return status;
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
    copyUnsavedTextOnEndingSignals(&window, zakrutnik);
    zakrutnik.load();
    window.adjustSize();
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    // The icon once the window is up: finding it in the icon theme and
    // decoding its pictures took a fifth of the time to the window.
    QTimer::singleShot(0, &window, [] { QApplication::setWindowIcon(programIcon()); });

    QObject::connect(&instance, &SingleInstance::requested, &window,
                     [&zakrutnik](const QStringList &files, const QByteArray &token) {
                         zakrutnik.takeLaterStart(files, token);
                     });
    // The files named here, once the window is up.
    if (!line.files.isEmpty())
        QTimer::singleShot(0, &window, [&zakrutnik, files = line.files] { zakrutnik.arrivals().bringIn(files); });
    // Once the event loop runs: the window is up and start-up is done.
    QTimer::singleShot(0, &window, [] { test_report::say("ready"); });
    const int status = app.exec();
    zakrutnik.endNormally();
    return status;
}
