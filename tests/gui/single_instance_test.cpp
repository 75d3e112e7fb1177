#include "ChildEnvironment.h"

#include "desktop/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Starts the real program with its folders in a temporary folder.
QProcess *startProgram(const QTemporaryDir &home) {
    auto *p = new QProcess;
    QProcessEnvironment env = childEnvironment(home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    p->setProcessEnvironment(env);
    p->start(QString::fromUtf8(ZK_PROGRAM_PATH), {});
    return p;
}

TEST(SingleInstance, ASecondStartEndsAtOnceWithStatusZero) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString run = home.filePath(QStringLiteral("run"));
    QDir().mkpath(run);
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    std::unique_ptr<QProcess> first(startProgram(home));
    ASSERT_TRUE(first->waitForStarted(10000));
    // The first copy holds its lock once it is up.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(run + QStringLiteral("/Zakrutnik.lock")) && waited.elapsed() < 20000) QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(run + QStringLiteral("/Zakrutnik.lock")));
    // Then it writes its settings once, when its start is over ("Mod" is
    // among them); wait for that write and a moment of rest after it.
    const QString settings = home.filePath(QStringLiteral("config/Zakrutnik/Zakrutnik.ini"));
    const auto written = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Mod=");
    };
    while (!written() && waited.elapsed() < 30000) QThread::msleep(20);
    QDateTime before;
    for (int quiet = 0; quiet < 2 && waited.elapsed() < 30000; QThread::msleep(50)) {
        const QDateTime now = QFileInfo(settings).lastModified();
        quiet = now.isValid() && now == before ? quiet + 1 : 0;
        before = now;
    }

    std::unique_ptr<QProcess> second(startProgram(home));
    ASSERT_TRUE(second->waitForFinished(20000)) << "the second start did not end by itself";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(QFileInfo(settings).lastModified(), before) << "the second start touched the settings";
    EXPECT_EQ(first->state(), QProcess::Running) << "the first copy must keep running";

    first->kill();
    first->waitForFinished(5000);
}

} // namespace

namespace {

TEST(SingleInstance, OnlyALockHeldByALiveCopyEndsAStart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The lock lives in a folder; a copy holds it as the running program does.
    const QString path = folder.path();
    {
        SingleInstance held(path);
        ASSERT_TRUE(held.isFirst());
        EXPECT_FALSE(SingleInstance(path).isFirst());
    }
    // Free again: this start is the first.
    EXPECT_TRUE(SingleInstance(path).isFirst());
    // A lock that cannot be created at all (its folder is a file) starts the program.
    QFile file(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(SingleInstance(folder.filePath(QStringLiteral("not-a-folder"))).isFirst());
    EXPECT_TRUE(SingleInstance(folder.filePath(QStringLiteral("missing/deeper"))).isFirst());
}

} // namespace

// --- What the running copy hears on its socket ----------------------------------

namespace {

// A request in the form a later start sends (QDataStream's, version 6.0).
class Request {
public:
    Request &mark(const QByteArray &four = "ZKR1") { return raw(four); }
    Request &number(quint32 n) {
        const char bytes[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        return raw(QByteArray(bytes, 4));
    }
    Request &bytes(const QByteArray &b) { return number(quint32(b.size())).raw(b); }
    Request &name(const QString &s) {
        QByteArray utf16;
        for (const QChar c : s) utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return bytes(utf16);
    }
    Request &raw(const QByteArray &b) {
        m_bytes += b;
        return *this;
    }
    QByteArray get() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

enum class Outcome { Taken, HungUp, NoEnd };

// Sends `bytes` over a connection of its own (ended from this side when
// `endAfter`), letting the running copy in this thread read meanwhile, and
// tells how the copy answered.
Outcome sendToRunningCopy(const QString &socketPath, const QByteArray &bytes, bool endAfter) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return Outcome::NoEnd;
    }
    QDeadlineTimer deadline(10000);
    for (qsizetype sent = 0; sent < bytes.size() && !deadline.hasExpired();) {
        const ssize_t n = ::send(fd, bytes.constData() + sent,
                                 static_cast<size_t>(std::min<qsizetype>(bytes.size() - sent, 1 << 16)), MSG_NOSIGNAL);
        if (n > 0) sent += n;
        else if (n < 0 && errno == EAGAIN) QTest::qWait(1);
        else break; // the copy has hung up
    }
    if (endAfter) ::shutdown(fd, SHUT_WR);
    Outcome outcome = Outcome::NoEnd;
    while (!deadline.hasExpired()) {
        QTest::qWait(2);
        char answer = 0;
        const ssize_t n = ::recv(fd, &answer, 1, 0);
        if (n < 0 && errno == EAGAIN) continue;
        outcome = n == 1 && answer == 'k' ? Outcome::Taken : Outcome::HungUp;
        break;
    }
    ::close(fd);
    return outcome;
}

TEST(SingleInstanceSocket, AHostileRequestIsDroppedUnharmedAndAGoodOneStillArrives) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy requests(&running, &SingleInstance::requested);
    const QString socket = folder.filePath(SingleInstance::socketName());
    const auto head = [] { return Request().mark().bytes("token"); };

    struct Case {
        const char *name;
        QByteArray bytes;
        bool endAfter; // the sender ends its side after these bytes
    };
    const Case cases[] = {
        {"a list count no bytes can hold", head().number(0xFFFFFFF0u).name(QStringLiteral("a")).get(), false},
        {"a list count just past what the limit can hold", head().number(static_cast<quint32>(SingleInstance::kLargestRequest / 4)).get(),
         false},
        {"a name length no bytes can hold", head().number(1).number(0xFFFFFFF0u).raw("ab").get(), false},
        {"a token length no bytes can hold", Request().mark().number(0x7FFFFFF0u).raw("t").get(), false},
        {"an odd UTF-16 length", head().number(1).number(3).raw("abc").get(), false},
        {"a wrong mark", Request().mark("ZKR0").bytes("token").number(0).get(), false},
        {"bytes after a whole request", head().number(0).raw("more").get(), false},
        {"cut short in the count", head().raw(QByteArray("\0\0", 2)).get(), true},
        {"cut short in a name", head().number(2).name(QStringLiteral("a.txt")).number(10).raw("ab").get(), true},
        {"fewer names than counted", head().number(3).name(QStringLiteral("a.txt")).get(), true},
        {"nothing at all", {}, true},
        {"a name just past the limit",
         head().number(1).number(static_cast<quint32>(SingleInstance::kLargestRequest)).raw("ab").get(),
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sendToRunningCopy(socket, c.bytes, c.endAfter), Outcome::HungUp) << c.name;
        EXPECT_EQ(requests.size(), 0) << c.name;
    }

    // Still listening: a good request arrives whole, null token and all.
    const QStringList files{QStringLiteral("/d/čaj.txt"), QStringLiteral("/d/\U0001F600.txt"), QString()};
    Request good;
    good.mark().number(0xFFFFFFFFu).number(3).name(files[0]).name(files[1]).number(0xFFFFFFFFu);
    EXPECT_EQ(sendToRunningCopy(socket, good.get(), false), Outcome::Taken);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).at(0).toStringList(), files);
    EXPECT_TRUE(requests.at(0).at(1).toByteArray().isEmpty());

    // And so does a later start's own, from another thread.
    auto later = std::async(std::launch::async, [&] {
        return SingleInstance(folder.path()).handOver({QStringLiteral("/d/b.txt")}, "token-2", 10000);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
    EXPECT_EQ(later.get(), SingleInstance::HandOver::Taken);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(1).at(0).toStringList(), QStringList{QStringLiteral("/d/b.txt")});
    EXPECT_EQ(requests.at(1).at(1).toByteArray(), QByteArray("token-2"));

    // A command line's worth of names in a deep folder arrives whole: some
    // 25 MB, past the 16 MB that once cut such a list off.
    const QString folderOfMany = QStringLiteral("/home/pouzivatel/dokumenty/projekty/2026/zakrutnik/skusky/"
                                                "texty-na-zakodovanie/dlhy-priecinok-s-mnohymi-subormi");
    QStringList many;
    for (int i = 0; i < 100000; ++i) many << folderOfMany + QStringLiteral("/subor-%1.txt").arg(i, 6, 10, QLatin1Char('0'));
    auto crowd = std::async(std::launch::async, [&] { return SingleInstance(folder.path()).handOver(many, {}, 10000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return crowd.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
    EXPECT_EQ(crowd.get(), SingleInstance::HandOver::Taken);
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(2).at(0).toStringList(), many);
}

} // namespace
