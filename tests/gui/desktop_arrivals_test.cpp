// Files that come from outside the file dialog: the command line, a later
// start of the program and a drop on the window; and the one-copy lock.

#include "ChildEnvironment.h"
#include "FilesFixture.h"

#include "desktop/FileArrivals.h"
#include "desktop/SingleInstance.h"
#include "files/FileRefusals.h"

#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <csignal>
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

TEST_F(ArrivalsTest, EachFileGetsTheLimitsOfOpenAndAddAndTheRefusedAreToldTogether) {
    writeFile(doc("big.txt"), std::string(32769, 'x'));
    writeFile(doc("ok.txt"), "ok");
    setText("old");
    arrivals().bringIn({doc("big.txt"), doc("missing.txt"), doc("ok.txt")});
    ASSERT_EQ(platform.messages.size(), 1u) << platform.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Nepodarilo sa otvoriť 2 súbory:\n") + doc("big.txt") +
                                             QStringLiteral(" (Súbor zaberá viac ako 32766 bajtov)\n") +
                                             doc("missing.txt") + QStringLiteral(" (Súbor neexistuje)"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Súbory neboli otvorené"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(text(), "old\r\nok") << "the refused files change nothing, the good one is added";
    EXPECT_FALSE(files().lastOpened().has_value());
}

// However many files are refused at once, one message tells them: the first
// names with their reasons, then how many more. One refused file gets the
// command's own message. (What 400,000 names cost: bench/window_bench.cpp.)
TEST_F(ArrivalsTest, RefusalsThatArriveTogetherAreToldInOneMessageOfAUsableSize) {
    writeFile(doc("ok.txt"), "ok");
    struct Case {
        int refused;
        const char *more; // the last line
    };
    const Case cases[] = {{1, nullptr}, {20, nullptr}, {30, "a ešte 10 súborov."}, {23, "a ešte 3 súbory."},
                          {5000, "a ešte 4980 súborov."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refused);
        setText("old");
        forget();
        QStringList names{doc("ok.txt")};
        for (int i = 0; i < c.refused; ++i) names << docs() + QStringLiteral("/chýba-%1.txt").arg(i);
        arrivals().bringIn(names);
        EXPECT_EQ(text(), "ok");
        ASSERT_EQ(platform.messages.size(), 1u);
        const QStringList lines = platform.messages[0].text.split(QLatin1Char('\n'));
        if (c.refused == 1) {
            EXPECT_EQ(platform.messages[0].text,
                      QStringLiteral("Súbor sa nepodarilo otvoriť: ") + names[1] + QStringLiteral(" (Súbor neexistuje)"));
            continue;
        }
        EXPECT_EQ(lines.front(), QStringLiteral("Nepodarilo sa otvoriť %1 súborov:").arg(c.refused));
        EXPECT_EQ(lines.at(1), names[1] + QStringLiteral(" (Súbor neexistuje)"));
        EXPECT_EQ(lines.size(), 1 + std::min<qsizetype>(c.refused, FileRefusals::kListed) + (c.more ? 1 : 0));
        if (c.more) {
            EXPECT_EQ(lines.back(), QString::fromUtf8(c.more));
        }
    }
}

// The names a later start hands over pass the same checks as those of the
// command line: one with a NUL byte, where the system would cut it, is
// refused before the unsaved text is put at stake.
TEST_F(ArrivalsTest, ANameWithANulByteIsRefusedBeforeAnythingIsAsked) {
    writeFile(doc("a"), "A");
    writeFile(doc("ok.txt"), "ok");
    const QString cut = doc("a") + QChar(u'\0') + QStringLiteral("/../ok.txt");
    const QString shown = doc("a") + QChar(u'\u2400') + QStringLiteral("/../ok.txt");
    struct Case {
        const char *name;
        QStringList files;
        QString message;
    };
    const Case cases[] = {
        {"alone", {cut}, QStringLiteral("Súbor sa nepodarilo otvoriť: ") + shown +
                                 QStringLiteral(" (Meno súboru obsahuje znak NUL)")},
        {"among others", {cut, doc("ok.txt"), cut},
         QStringLiteral("Nepodarilo sa otvoriť 2 súbory:\n") + shown +
             QStringLiteral(" (Meno súboru obsahuje znak NUL)\n") + shown +
             QStringLiteral(" (Meno súboru obsahuje znak NUL)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setText("unsaved");
        forget();
        platform.questions.clear();
        platform.yesNoCancelQuestions.clear();
        app->takeLaterStart(c.files, {});
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.message);
        EXPECT_TRUE(platform.questions.empty());
        EXPECT_TRUE(platform.yesNoCancelQuestions.empty());
        EXPECT_EQ(text(), c.files.size() == 1 ? "unsaved" : "unsaved\r\nok");
        EXPECT_FALSE(files().lastOpened().has_value());
    }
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
    QProcessEnvironment env = childEnvironment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("ZAKRUTNIK_TEST_REPORT"), QStringLiteral("1"));
    env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    if (!token.isEmpty()) env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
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

// What a started program has said on its error output so far.
class Said {
public:
    explicit Said(QProcess &p) : m_process(p) {}
    // Waits until a line starting with `start` has been said.
    bool waitFor(const QString &start, int timeoutMs = 20000) {
        return QTest::qWaitFor([&] { return !line(start).isEmpty(); }, timeoutMs);
    }
    QString line(const QString &start) {
        m_said += QString::fromUtf8(m_process.readAllStandardError());
        for (const QString &l : m_said.split(QLatin1Char('\n')))
            if (l.startsWith(start)) return l;
        return {};
    }
    std::string all() const { return m_said.toStdString(); }

private:
    QProcess &m_process;
    QString m_said;
};

TEST(LaterStart, ItsFileWaitsForACopyThatIsStoppedAndArrivesWhenItAnswersAgainAsTheWindowSays) {
    QTemporaryDir home;
    PrivateFolder run;
    auto first = startProgram(run.path(), home.path(), {}, home.path());
    Said firstSaid(*first);
    ASSERT_TRUE(firstSaid.waitFor(QStringLiteral("zakrutnik-test: ready"))) << firstSaid.all();
    ASSERT_EQ(::kill(static_cast<pid_t>(first->processId()), SIGSTOP), 0);

    auto later = startProgram(run.path(), home.path(), {QStringLiteral("chýba.txt")}, home.path());
    Said laterSaid(*later);
    const QString text = QStringLiteral("Program Zakrutnik už beží, ale neodpovedá. Súbor sa v ňom otvorí, keď začne znova odpovedať.");
    // In a window (the program's report of its message box) and on the terminal.
    EXPECT_TRUE(laterSaid.waitFor(QStringLiteral("zakrutnik-test: message: ") + text)) << laterSaid.all();
    EXPECT_FALSE(laterSaid.line(QStringLiteral("Zakrutnik: ") + text).isEmpty()) << laterSaid.all();
    // The later start is done whatever the user does with its message.
    later->kill();
    later->waitForFinished(5000);

    ASSERT_EQ(::kill(static_cast<pid_t>(first->processId()), SIGCONT), 0);
    // The file arrives: the running copy tells that it cannot find it.
    EXPECT_TRUE(firstSaid.waitFor(QStringLiteral("zakrutnik-test: message: "))) << firstSaid.all();
    EXPECT_TRUE(firstSaid.line(QStringLiteral("zakrutnik-test: message: ")).contains(QStringLiteral("chýba.txt")))
        << firstSaid.all();
    first->kill();
    first->waitForFinished(5000);
}

TEST(LaterStart, WhatBecomesOfARequestTheRunningCopyDoesNotTake) {
    PrivateFolder run;
    const QStringList files{QStringLiteral("/d/a.txt"), QStringLiteral("/d/b.txt")};
    {
        // A copy that holds the lock but does not listen (yet): nothing is handed over.
        SingleInstance holder(run.path());
        ASSERT_TRUE(holder.isFirst());
        EXPECT_EQ(SingleInstance(run.path()).handOver(files, "t", 300), SingleInstance::HandOver::Lost);
    }
    // A copy that listens but does not answer within the wait (its thread is
    // busy: here with the hand-over itself): the request waits in the socket...
    SingleInstance running(run.path());
    ASSERT_TRUE(running.isFirst());
    ASSERT_TRUE(running.listen());
    QSignalSpy requests(&running, &SingleInstance::requested);
    EXPECT_EQ(SingleInstance(run.path()).handOver(files, "t", 300), SingleInstance::HandOver::Queued);
    // ...and is taken once the copy reads again, after the later start is gone.
    ASSERT_TRUE(requests.wait(5000));
    EXPECT_EQ(requests.first().at(0).toStringList(), files);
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
