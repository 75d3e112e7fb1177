// The program's command line: files named on it, and --help and --version
// answered on the terminal without a window.

#include "desktop/CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// --- The command line ---------------------------------------------------------

TEST(CommandLine, NamesFilesAbsolutelyAndAnswersHelpAndVersion) {
    using A = CommandLine::Action;
    // Each case gives the arguments after the program's name, the action expected and the absolute
    // file names expected.
    struct Case {
        QStringList args;
        A action;
        QStringList files;
    };
    // Traced from the folder "/home/u": "../b.txt" is expected as "/home/b.txt" and "/x/./c.txt"
    // as "/x/c.txt"; after "--", "--help" and "-v" are expected as file names and not as options.
    const Case cases[] = {
        {{}, A::Run, {}},
        {{"a.txt"}, A::Run, {"/home/u/a.txt"}},
        {{"a.txt", "../b.txt", "/x/./c.txt"}, A::Run, {"/home/u/a.txt", "/home/b.txt", "/x/c.txt"}},
        {{"--help"}, A::Help, {}},
        {{"-h"}, A::Help, {}},
        {{"a.txt", "--version"}, A::Version, {}},
        {{"-v"}, A::Version, {}},
        {{"--", "--help", "-v"}, A::Run, {"/home/u/--help", "/home/u/-v"}},
        {{"-"}, A::Run, {"/home/u/-"}},
        {{"--bogus", "a.txt"}, A::Error, {"/home/u/a.txt"}},
        // A request for help wins over an option it does not know.
        {{"--bogus", "--help"}, A::Help, {}},
        {{"ľúbostná báseň.txt"}, A::Run, {"/home/u/ľúbostná báseň.txt"}},
    };
    for (const Case &c : cases) {
        // The program's name leads the list as argv[0] would, and "/home/u" is the folder that the
        // cases' relative names are expected to resolve against.
        const CommandLine line = CommandLine::parse(QStringList{"Zakrutnik"} + c.args, QStringLiteral("/home/u"));
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << name;
        // The files are compared only for Run and Error, so a file named beside --version is not
        // checked.
        if (c.action != A::Help && c.action != A::Version) {
            EXPECT_EQ(line.files, c.files) << name;
        }
        // An error text is expected for Error and for no other action.
        EXPECT_EQ(line.error.isEmpty(), c.action != A::Error) << name;
    }
}

// --- Answers on the terminal -----------------------------------------------

TEST(CommandLine, HelpAndVersionAnswerOnTheTerminalAndStartNoWindow) {
    // The expected standard output is matched only as a beginning, while standard error must match
    // exactly.
    struct Case {
        QStringList args;
        int status;
        const char *out; // what standard output begins with
        const char *err; // what standard error holds
    };
    const Case cases[] = {
        {{"--help"}, 0, "Použitie: Zakrutnik [VOĽBA] [SÚBOR…]\n", ""},
        {{"-h", "a.txt"}, 0, "Použitie: Zakrutnik", ""},
        {{"--version"}, 0, "Zakrutnik 1.65\n", ""},
        {{"-v"}, 0, "Zakrutnik 1.65\n", ""},
    };
    for (const Case &c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display at all: a window, or even a connection to a display,
        // would end the run with Qt's own error instead of the answer.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A UTF-8 locale for the child, whose answers are read back as UTF-8 below.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(ZK_PROGRAM_PATH), c.args);
        const std::string name = c.args.join(' ').toStdString();
        // A run that opened a window would not end by itself; the 20-second wait makes it a
        // failure instead of a hang.
        ASSERT_TRUE(p.waitForFinished(20000)) << name;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(p.exitCode(), c.status) << name << ": " << err.toStdString();
        // Only the beginning is compared, so "-h a.txt" passes as long as the usage line comes
        // first.
        EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.out))) << name << ": " << out.toStdString();
        // Any output begins with an empty string, so an empty expectation needs its own check for
        // no output at all.
        if (*c.out == 0) {
            EXPECT_TRUE(out.isEmpty()) << name;
        }
        EXPECT_EQ(err.toStdString(), c.err) << name;
    }
}

TEST(CommandLine, AnUnknownOptionIsSaidAndStartsNoWindow) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Unlike the cases above, a display-free platform is given, so a window that opened would keep
    // the run going rather than end it with an error.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(ZK_PROGRAM_PATH), {QStringLiteral("--bogus"), QStringLiteral("a.txt")});
    ASSERT_TRUE(p.waitForFinished(20000)) << "a window opened";
    // Status 2 for an unknown option, apart from the 1 of an answer that cannot be written.
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    // (Qt may say something of its own before it.)
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Only the end is compared, because whatever Qt writes comes before the program's own two
    // lines.
    EXPECT_TRUE(err.endsWith(QStringLiteral("Zakrutnik: Neznáma voľba „--bogus“.\nPomoc: Zakrutnik --help\n")))
        << err.toStdString();
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsSaidAndFails) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    QProcess p;
    // Every write to /dev/full fails, so the help text cannot reach standard output.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QString::fromUtf8(ZK_PROGRAM_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(20000));
    // The failed write must show as status 1 and as something said on standard error.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(p.readAllStandardError().isEmpty());
}

} // namespace
