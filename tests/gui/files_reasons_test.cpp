// The reason a refused open or save names is the system's own for that
// file, not one guess for every failure.

#include "ActingAsNobody.h"
#include "FilesFixture.h"

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// TearDown detaches the read-only mount, if one was made, before the fixture's own teardown runs.
class ReasonsTest : public FilesFixture {
protected:
    void TearDown() override {
        if (!m_readOnly.isEmpty()) ::umount2(QFile::encodeName(m_readOnly).constData(), MNT_DETACH);
        FilesFixture::TearDown();
    }

    // A file on a file system mounted read-only (a tmpfs, which needs root);
    // empty where none can be mounted.
    QString fileOnReadOnlyMount() {
        // Mounting needs root; any other user gets an empty path, and that case is skipped below.
        if (::geteuid() != 0) return {};
        const QString mountPoint = doc("ro");
        QDir().mkpath(mountPoint);
        const QByteArray point = QFile::encodeName(mountPoint);
        if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=64k") != 0) return {};
        // Recorded before the remount, so TearDown unmounts even when the remount fails.
        m_readOnly = mountPoint;
        writeFile(mountPoint + QStringLiteral("/a.txt"), "old\r\n");
        // The file is written while the tmpfs is still writable, then the mount is remounted
        // read-only around it.
        if (::mount(nullptr, point.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return {};
        return mountPoint + QStringLiteral("/a.txt");
    }

    QString m_readOnly;
};

TEST_F(ReasonsTest, EachRefusalNamesTheSystemsReasonForThatFile) {
    // Another user must reach the files: the temporary folder is root's.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    // docs() is open to all, so the other user reaches its files and may create new ones in it.
    ASSERT_EQ(::chmod(QFile::encodeName(docs()).constData(), 0777), 0);
    const QString unreadable = doc("unreadable.txt");
    writeFile(unreadable, "secret");
    // Mode 0 denies the other user reading; root still reads it at the end to show it was left
    // alone.
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    const QString fifo = doc("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString closed = doc("closed");
    QDir().mkpath(closed);
    // Mode 0555 lets the other user enter the folder but not create a file in it.
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const QString readOnly = fileOnReadOnlyMount();

    enum class Command { Open, SaveAs };
    struct Case {
        const char *name;
        Command command;
        QString path;
        const char *reason;
    };
    const Case cases[] = {
        {"missing file", Command::Open, doc("missing.txt"), "Súbor neexistuje"},
        {"unreadable file", Command::Open, unreadable, "Prístup zamietnutý"},
        {"folder", Command::Open, docs(), "Je to priečinok"},
        {"FIFO", Command::Open, fifo, "Nie je to obyčajný súbor"},
        {"/dev/zero", Command::Open, QStringLiteral("/dev/zero"), "Nie je to obyčajný súbor"},
        {"FIFO", Command::SaveAs, fifo, "Nie je to obyčajný súbor"},
        {"/dev/null", Command::SaveAs, QStringLiteral("/dev/null"), "Nie je to obyčajný súbor"},
        {"file on a read-only mount", Command::SaveAs, readOnly, "Zariadenie je len na čítanie"},
        {"new file in a missing folder", Command::SaveAs, doc("missing/a.txt"), "Priečinok neexistuje"},
        {"new file in a folder that may not be written", Command::SaveAs, closed + QStringLiteral("/a.txt"),
         "Prístup zamietnutý"},
        {"folder", Command::SaveAs, docs(), "Je to priečinok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command == Command::Open ? "open " : "save as ") + c.name);
        // Only the read-only mount case can have an empty path; it is reported as skipped and the
        // loop goes on.
        if (c.path.isEmpty()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": needs root to mount a read-only file system\n";
            continue;
        }
        setText("kept");
        forget();
        {
            // The inner block ends the ActingAsNobody object right after the command, so the
            // checks below run as before it.
            const ActingAsNobody user;
            c.command == Command::Open ? open(c.path) : saveAs(c.path);
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        const QString start = c.command == Command::Open ? QStringLiteral("Súbor sa nepodarilo otvoriť: ")
                                                         : QStringLiteral("Súbor sa nepodarilo uložiť: ");
        // The whole text is pinned: the prefix, the path, then the reason in parentheses.
        EXPECT_EQ(platform.messages[0].text,
                  start + c.path + QStringLiteral(" (") + QString::fromUtf8(c.reason) + QLatin1Char(')'));
        EXPECT_EQ(text(), "kept");
    }
    // The refused open left the file's bytes as they were.
    EXPECT_EQ(readFile(unreadable), "secret");
    if (!readOnly.isEmpty()) {
        EXPECT_EQ(readFile(readOnly), "old\r\n");
    }
}

} // namespace
