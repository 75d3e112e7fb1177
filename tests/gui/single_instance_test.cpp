#include "desktop/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Starts the real program with its folders in a temporary folder.
QProcess *startProgram(const QTemporaryDir &home) {
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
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
