// The real program and the files it meets from outside: names after "--"
// are files (Qt's option parser never sees them), a file that never ends or
// a pipe named at start is refused with its reason, and an unsaved text
// outlives SIGTERM and SIGKILL in the recovery copy. Each start has a home
// and folders of its own and a clean environment.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

class ProgramFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_temp.isValid());
        for (const char *folder : {"home", "config", "data", "state", "run", "tmp", "docs"})
            QDir().mkpath(m_temp.filePath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_temp.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // No tips window: its timer would take the focus.
        QDir().mkpath(m_temp.filePath(QStringLiteral("config/Zakrutnik")));
        writeFile(m_temp.filePath(QStringLiteral("config/Zakrutnik/Zakrutnik.ini")), "[Nastavenia]\nTipy=0\n");
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(10000);
        }
    }

    QString doc(const QString &name) const { return m_temp.filePath(QStringLiteral("docs/") + name); }
    QString copyPath() const { return m_temp.filePath(QStringLiteral("state/zakrutnik/neulozeny-text")); }

    static void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void start(const QStringList &args) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_temp.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_temp.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_temp.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_temp.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_temp.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("TMPDIR"), m_temp.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("ZAKRUTNIK_TEST_REPORT"), QStringLiteral("1"));
        m_program.setProcessEnvironment(env);
        m_program.setWorkingDirectory(m_temp.filePath(QStringLiteral("docs")));
        m_program.start(QString::fromUtf8(ZK_PROGRAM_PATH), args);
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }

    // Waits for a report line that starts with `prefix`; the whole line.
    QString waitForReport(const QString &prefix) {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            while (m_program.canReadLine()) {
                const QString line = QString::fromUtf8(m_program.readLine()).trimmed();
                if (line.startsWith(prefix)) return line;
            }
            if (!m_program.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
        }
        return {};
    }

    // The message box the start shows for the files it was given.
    QString messageShown() { return waitForReport(QStringLiteral("zakrutnik-test: message: ")).mid(25); }

    void endWith(int signal) {
        ::kill(static_cast<pid_t>(m_program.processId()), signal);
        ASSERT_TRUE(m_program.waitForFinished(20000));
    }

    QTemporaryDir m_temp;
    QProcess m_program;
};

TEST_F(ProgramFilesTest, NamesAfterDashesAreFilesNotQtOptions) {
    m_program.setProcessChannelMode(QProcess::SeparateChannels);
    m_program.setReadChannel(QProcess::StandardError);
    start({QStringLiteral("--"), QStringLiteral("-reverse")});
    // Taken as a file (it does not exist), not as Qt's right-to-left option.
    EXPECT_EQ(messageShown(), QStringLiteral("Súbor sa nepodarilo otvoriť: ") + doc(QStringLiteral("-reverse")) +
                                  QStringLiteral(" (Súbor neexistuje)"));
}

TEST_F(ProgramFilesTest, AFileWithoutEndAndAPipeAreRefused) {
    const QString fifo = doc(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        // Its size says 0; reading stops past the largest readable size.
        {QStringLiteral("/proc/self/pagemap"), QStringLiteral("Súbor zaberá viac ako 32766 bajtov presne: ")},
        {fifo, QStringLiteral("Súbor sa nepodarilo otvoriť: ") + fifo + QStringLiteral(" (Nie je to obyčajný súbor)")},
    };
    for (const Case &c : cases) {
        m_program.setReadChannel(QProcess::StandardError);
        start({c.path});
        EXPECT_TRUE(messageShown().startsWith(c.message)) << c.path.toStdString();
        m_program.kill();
        m_program.waitForFinished(10000);
    }
}

// Two files named at start: the second is added, so the text is in no file.
TEST_F(ProgramFilesTest, UnsavedTextOutlivesSigtermAndSigkill) {
    writeFile(doc(QStringLiteral("a.txt")), "first\r\n");
    writeFile(doc(QStringLiteral("b.txt")), "second\r\n");
    const QStringList files{doc(QStringLiteral("a.txt")), doc(QStringLiteral("b.txt"))};

    // SIGTERM at once, before the copy is due: the program writes it.
    m_program.setReadChannel(QProcess::StandardError);
    start(files);
    ASSERT_FALSE(waitForReport(QStringLiteral("zakrutnik-test: ready")).isEmpty());
    endWith(SIGTERM);
    EXPECT_EQ(m_program.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(readFile(copyPath()).endsWith("\n\nfirst\r\nsecond")) << readFile(copyPath()).toStdString();
    QFile::remove(copyPath());

    // SIGKILL once the copy is there.
    start(files);
    ASSERT_FALSE(waitForReport(QStringLiteral("zakrutnik-test: ready")).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(copyPath()); }, 5000));
    endWith(SIGKILL);
    EXPECT_TRUE(readFile(copyPath()).endsWith("\n\nfirst\r\nsecond"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
