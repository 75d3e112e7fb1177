// Files that come from outside the file dialog: the command line, a later
// start of the program and a drop on the window; and the one-copy lock.

#include "FilesFixture.h"

#include "desktop/FileArrivals.h"
#include "desktop/SingleInstance.h"

#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- Files brought in by name or by a drop ------------------------------------

class ArrivalsTest : public FilesFixture {
protected:
    FileArrivals &arrivals() { return app->arrivals(); }

    // Three small files a, b and c.
    QStringList threeFiles() {
        writeFile(doc("a.txt"), "A\r\n");
        writeFile(doc("b.txt"), "B");
        writeFile(doc("c.txt"), "C\n"); // a Linux file: its closing line end is dropped as Open does
        return {doc("a.txt"), doc("b.txt"), doc("c.txt")};
    }

    static std::unique_ptr<QMimeData> dragOf(const QList<QUrl> &urls) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }

    // A drag of this data entered and dropped on the widget; whether the
    // widget took it as files (and not as text for the box).
    static bool drop(QWidget *target, const QMimeData &data) {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(ArrivalsTest, TheFirstFileOpensAndTheOthersAreAddedWithoutAnyDialog) {
    const QStringList files = threeFiles();
    setText("old");
    this->files().setSaveTarget(doc("saved.txt"));
    arrivals().bringIn(files);
    EXPECT_EQ(text(), "A\r\nB\r\nC");
    EXPECT_EQ(session().tex(), "A\r\nB\r\nC");
    EXPECT_EQ(this->files().lastOpened(), files[0]);
    EXPECT_EQ(this->files().lastAdded(), files[2]);
    EXPECT_EQ(this->files().saveTarget(), QString()) << "an opened file is not saved over without asking";
    EXPECT_EQ(lastFileLine(), lineFor(files[2], 0));
    EXPECT_TRUE(platform.fileRequests.empty()) << "no file dialog for a file already named";
    EXPECT_TRUE(platform.messages.empty()) << platform.messageTexts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ArrivalsTest, EachFileGetsTheMessagesAndLimitsOfOpenAndAdd) {
    writeFile(doc("big.txt"), std::string(32769, 'x'));
    writeFile(doc("ok.txt"), "ok");
    setText("old");
    arrivals().bringIn({doc("big.txt"), doc("missing.txt"), doc("ok.txt")});
    ASSERT_EQ(platform.messages.size(), 2u) << platform.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Súbor zaberá viac ako 32766 bajtov")));
    EXPECT_TRUE(platform.messages[1].text.contains(doc("missing.txt")));
    EXPECT_EQ(text(), "old\r\nok") << "the refused files change nothing, the good one is added";
    EXPECT_FALSE(files().lastOpened().has_value());
}

TEST_F(ArrivalsTest, CodedTextIsNotReplacedByAFileThatComesIn) {
    const QStringList files = threeFiles();
    use(Method::Ascii, 1, false);
    setText("plain");
    encode(QStringLiteral("5"));
    const std::string coded = text();
    forget();
    arrivals().bringIn(files);
    EXPECT_EQ(text(), coded);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(files[0]));
    EXPECT_FALSE(this->files().lastOpened().has_value());
}

TEST_F(ArrivalsTest, FilesDroppedOnTheWindowOrTheTextBoxComeInAsFiles) {
    const QStringList files = threeFiles();
    QList<QUrl> urls;
    for (const QString &f : files) urls << QUrl::fromLocalFile(f);
    const auto data = dragOf(urls);
    struct Target {
        const char *name;
        QWidget *widget;
    };
    for (const Target &t : {Target{"window", form}, Target{"text box", form->textBox->viewport()}}) {
        setText("old");
        this->files().forgetPaths();
        ASSERT_TRUE(drop(t.widget, *data)) << t.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return text() == "A\r\nB\r\nC"; })) << t.name << ": " << text();
        EXPECT_EQ(text().find("file:"), std::string::npos) << t.name;
        EXPECT_EQ(this->files().lastOpened(), files[0]) << t.name;
    }
}

TEST_F(ArrivalsTest, ADragOfAnythingButLocalFilesIsLeftToTheTextBox) {
    const auto web = dragOf({QUrl(QStringLiteral("https://example.org/a.txt"))});
    const auto mixed = dragOf({QUrl::fromLocalFile(doc("a.txt")), QUrl(QStringLiteral("https://example.org/b"))});
    QMimeData plain;
    plain.setText(QStringLiteral("text"));
    for (const QMimeData *data : {web.get(), mixed.get(), &plain}) {
        drop(form->textBox->viewport(), *data);
        QCoreApplication::processEvents();
        EXPECT_FALSE(files().lastOpened().has_value());
        EXPECT_TRUE(platform.messages.empty()) << platform.messageTexts().join(QStringLiteral(" | ")).toStdString();
    }
}

// --- A later start --------------------------------------------------------------

// A private folder for the lock and the socket.
class PrivateFolder {
public:
    PrivateFolder() { QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
    QString path() const { return m_dir.path(); }
    QString lockFile() const { return m_dir.filePath(SingleInstance::lockName()); }

private:
    QTemporaryDir m_dir;
};

// Starts the real program in `folder` with these arguments and this
// runtime folder; the window tests' own settings stay out of reach.
std::unique_ptr<QProcess> startProgram(const QString &runtime, const QString &home, const QStringList &args,
                                       const QString &workingFolder, const QByteArray &token = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    if (token.isEmpty())
        env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    else
        env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(workingFolder);
    p->start(QString::fromUtf8(ZK_PROGRAM_PATH), args);
    return p;
}

bool finishes(QProcess &p) {
    // The event loop runs meanwhile: the running copy in this process answers.
    return QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000);
}

TEST_F(ArrivalsTest, ALaterStartHandsItsFilesToTheRunningCopyWhichComesForward) {
    const QStringList files = threeFiles();
    PrivateFolder run;
    SingleInstance running(run.path());
    ASSERT_TRUE(running.isFirst());
    ASSERT_TRUE(running.listen());
    QObject::connect(&running, &SingleInstance::requested, form,
                     [this](const QStringList &f, const QByteArray &token) { app->takeLaterStart(f, token); });
    QSignalSpy requests(&running, &SingleInstance::requested);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));

    struct Case {
        const char *name;
        QStringList args;
        std::string text;
    };
    const Case cases[] = {
        // Names relative to the later start's own folder.
        {"three files", {"a.txt", "b.txt", "c.txt"}, "A\r\nB\r\nC"},
        {"no file: only the window comes forward", {}, "kept"},
    };
    for (const Case &c : cases) {
        setText("kept");
        form->showMinimized();
        auto later = startProgram(run.path(), temp.path(), c.args, docs(), "token-1");
        ASSERT_TRUE(finishes(*later)) << c.name;
        EXPECT_EQ(later->exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(later->exitCode(), 0) << c.name << later->readAllStandardError().toStdString();
        ASSERT_EQ(requests.size(), 1) << c.name;
        EXPECT_EQ(requests.takeFirst().at(1).toByteArray(), QByteArray("token-1")) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return text() == c.text; })) << c.name << ": " << text();
        EXPECT_FALSE(form->isMinimized()) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;
    }
    EXPECT_EQ(this->files().lastOpened(), files[0]);
}

// --- The lock -------------------------------------------------------------------

TEST(SingleInstanceLock, ALockFileThatNamesNoLiveCopyIsStale) {
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"empty", {}},
        {"garbage", QByteArray("\xff\x00\x01zz\n\n\n", 8)},
        {"this process's number (not the program)", QByteArray::number(::getpid()) + "\nhost\nZakrutnik\n"},
        {"a process number that is free", "2147483646\n"},
        {"huge", QByteArray(1 << 20, 'x')},
    };
    for (const Case &c : cases) {
        PrivateFolder run;
        QFile lock(run.lockFile());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        lock.close();
        SingleInstance first(run.path());
        EXPECT_TRUE(first.isFirst()) << c.name;
        // And it holds the lock for itself now.
        EXPECT_FALSE(SingleInstance(run.path()).isFirst()) << c.name;
    }
}

TEST(SingleInstanceLock, ALockFolderThatIsNotTheUsersOwnAloneIsRefused) {
    PrivateFolder base;
    const QString open = base.path() + QStringLiteral("/open");
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    const QString groupWritable = base.path() + QStringLiteral("/group");
    QDir().mkpath(groupWritable);
    ::chmod(QFile::encodeName(groupWritable).constData(), 0770);
    const QString link = base.path() + QStringLiteral("/link");
    QFile::link(base.path(), link);
    const QString file = base.path() + QStringLiteral("/file");
    QFile(file).open(QIODevice::WriteOnly);

    EXPECT_TRUE(SingleInstance::isPrivateFolder(base.path()));
    for (const QString &path : {open, groupWritable, link, file, base.path() + QStringLiteral("/missing")})
        EXPECT_FALSE(SingleInstance::isPrivateFolder(path)) << path.toStdString();
    if (::geteuid() == 0) {
        const QString foreign = base.path() + QStringLiteral("/foreign");
        QDir().mkpath(foreign);
        ::chmod(QFile::encodeName(foreign).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(SingleInstance::isPrivateFolder(foreign));
    }
}

// Sets an environment variable for the scope; unset when `value` is null.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnv() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(SingleInstanceLock, WithoutAPrivateRuntimeFolderTheLockLivesInAFolderOfTheUsersOwn) {
    PrivateFolder base;
    const QString cache = base.path() + QStringLiteral("/cache");
    const QString shared = base.path() + QStringLiteral("/shared");
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    ScopedEnv cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QString fallback = cache + QStringLiteral("/zakrutnik-run");

    for (const QByteArray &runtime : {QByteArray(), QByteArray(""), QFile::encodeName(shared),
                                      QFile::encodeName(base.path() + QStringLiteral("/missing"))}) {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(SingleInstance::privateFolder(), fallback) << runtime.constData();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
    // A fallback folder left too open by the user is closed again.
    ::chmod(QFile::encodeName(fallback).constData(), 0755);
    {
        ScopedEnv env("XDG_RUNTIME_DIR", QByteArray());
        EXPECT_EQ(SingleInstance::privateFolder(), fallback);
        EXPECT_TRUE(SingleInstance::isPrivateFolder(fallback));
    }
    // A private runtime folder is used as it is.
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(base.path()));
    EXPECT_EQ(SingleInstance::privateFolder(), base.path());
}

TEST(SingleInstanceLock, AGarbageLockLeftBehindNeitherStopsTheProgramNorItsHandOver) {
    QTemporaryDir home;
    PrivateFolder run;
    QFile lock(run.lockFile());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("garbage\x01\x02");
    lock.close();
    // A socket file of a dead copy, too.
    QFile socket(run.path() + QLatin1Char('/') + SingleInstance::socketName());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    auto first = startProgram(run.path(), home.path(), {}, home.path());
    ASSERT_TRUE(first->waitForStarted(10000));
    // The first start has taken the lock over when the file names it.
    const QByteArray holder = QByteArray::number(first->processId()) + '\n';
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(run.lockFile());
            return f.open(QIODevice::ReadOnly) && f.readAll() == holder;
        },
        20000));
    auto later = startProgram(run.path(), home.path(), {}, home.path());
    ASSERT_TRUE(later->waitForFinished(20000)) << "the later start did not end by itself";
    EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
    EXPECT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();
    first->kill();
    first->waitForFinished(5000);
}

} // namespace
