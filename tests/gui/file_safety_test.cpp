// Every file the program writes, on a disk that is really full: the old
// bytes stay, the writer reports the failure, and the window says so.
// The full disk is a small tmpfs mounted for each test, which needs root;
// elsewhere the tests are skipped.

#include "CodingFixture.h"

#include "desktop/SlovakQtTexts.h"
#include "files/TextFiles.h"

#include <QCoreApplication>

#include <QDir>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class FullDiskTest : public CodingFixture {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "a full disk needs a tmpfs mount, which needs root";
        mountPoint = temp.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
        CodingFixture::SetUp();
        // The data folder (code file, scratch file) on the small disk; the
        // settings stay where they were.
        paths.dataDir = disk(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(paths.dataDir));
        makeForm();
        use(Method::Xor, 1, true);
        forget();
    }
    void TearDown() override {
        app.reset();
        if (mounted) ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        CodingFixture::TearDown();
    }

    QString disk(const QString &name) const { return mountPoint + QLatin1Char('/') + name; }

    // Fills the disk to the last byte.
    void fill() {
        QFile filler(disk(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {}
        while (filler.write("x", 1) == 1) {}
        filler.close();
        QFile probe(disk(QStringLiteral("probe")));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(probe.write("x", 1), -1) << "the disk is not full";
        probe.remove();
    }

    // The files on the disk besides the filler: nothing left behind by a
    // failed write.
    QStringList filesOnDisk(const QString &folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QString mountPoint;
    bool mounted = false;
};

const char *const kNoSpace = "Na zariadení nie je miesto";

TEST_F(FullDiskTest, TheFileLayerKeepsTheOldBytesAndSaysWhy) {
    const QString path = disk(QStringLiteral("kept.txt"));
    writeFile(path, "old bytes\r\n");
    fill();
    const std::string text(20000, 'n');
    for (const auto write : {&writeTextFile, &replaceTextFile}) {
        const WriteOutcome outcome = write(path, text);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.reason, QString::fromUtf8(kNoSpace));
        EXPECT_EQ(readFile(path), "old bytes\r\n");
        // A small text fails at the last flush, not at the first write.
        const WriteOutcome small = write(path, "n");
        EXPECT_FALSE(small.ok);
        EXPECT_EQ(small.reason, QString::fromUtf8(kNoSpace));
        EXPECT_EQ(readFile(path), "old bytes\r\n");
    }
    EXPECT_EQ(filesOnDisk(mountPoint), (QStringList{QStringLiteral("filler"), QStringLiteral("kept.txt")}));
}

// Qt's Slovak texts, which the program loads, change Qt's own error texts;
// the reason the user reads comes from the error number all the same.
TEST_F(FullDiskTest, TheReasonIsTheSameWithQtsSlovakTexts) {
    struct Installed {
        SlovakQtTexts texts;
        bool loaded = texts.load();
        Installed() {
            if (loaded) QCoreApplication::installTranslator(&texts);
        }
        ~Installed() { QCoreApplication::removeTranslator(&texts); }
    } slovak;
    if (!slovak.loaded) GTEST_SKIP() << "Qt's Slovak translation is not installed";
    use(Method::Ascii, 1, true);
    const QString path = disk(QStringLiteral("kept.txt"));
    writeFile(path, "old bytes\r\n");
    fill();
    for (const auto write : {&writeTextFile, &replaceTextFile})
        EXPECT_EQ(write(path, std::string(20000, 'n')).reason, QString::fromUtf8(kNoSpace));
    setText("new text");
    forget();
    platform.fileAnswers.push_back(path);
    form->click(m().mnuSaveAs);
    ASSERT_EQ(platform.messages.size(), 1u);
    expectNotSaved(path, kNoSpace);
    EXPECT_EQ(readFile(path), "old bytes\r\n");
}

TEST_F(FullDiskTest, ACodedFileOfModeTwoIsNotReplacedByAnEmptyOne) {
    use(Method::Ascii, 2, true);
    const QString target = disk(QStringLiteral("coded.kod"));
    writeFile(target, "old coded text\r\n");
    setText("Ab");
    const QString lastFile = form->lastFileLine->text();
    fill();
    forget();
    platform.fileAnswers.push_back(target);
    encode(QStringLiteral("1"));
    ASSERT_EQ(platform.messages.size(), 1u);
    expectNotSaved(target, kNoSpace);
    EXPECT_EQ(readFile(target), "old coded text\r\n");
    EXPECT_EQ(form->lastFileLine->text(), lastFile);
    EXPECT_EQ(text(), "Ab");
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(bar().value(), 0);
}

TEST_F(FullDiskTest, XorEncodingKeepsTheCodeFileAndTheTextPlain) {
    writeFile(codeFilePath(), " 1 2 3\r\n");
    setText("AB");
    fill();
    forget();
    encode(QStringLiteral("1"));
    ASSERT_EQ(platform.messages.size(), 1u);
    expectNotSaved(codeFilePath(), kNoSpace);
    EXPECT_EQ(codeFile(), " 1 2 3\r\n");
    EXPECT_EQ(text(), "AB");
    EXPECT_FALSE(coding().encoded());
    EXPECT_TRUE(m().mnuZakodovat->isEnabled());
    EXPECT_FALSE(platform.exitStatus.has_value());
    EXPECT_EQ(filesOnDisk(paths.dataDir), QStringList{QStringLiteral("de.kod")});
}

TEST_F(FullDiskTest, EditsOfAnXorCodedTextKeepTheLastCodeFileThatWasWritten) {
    setText("AB");
    encode(QStringLiteral("1"));
    ASSERT_EQ(codeFile(), " 64 67\r\n");
    fill();
    setText(" 64 67 66");
    // The code file keeps the text as it was last written, and so does tex.
    EXPECT_EQ(codeFile(), " 64 67\r\n");
    EXPECT_EQ(session().tex(), " 64 67");
    // Decoding reads what the file holds.
    decode();
    EXPECT_EQ(text(), "AB");
    EXPECT_EQ(codeFile(), " 64 67\r\n");
}

TEST_F(FullDiskTest, SaveAndSaveAsKeepTheOldFileAndTheLastFileLine) {
    use(Method::Ascii, 1, true);
    const QString path = disk(QStringLiteral("saved.txt"));
    writeFile(path, "old text\r\n");
    setText("new text");
    fill();
    // Save as names the file; Save then writes to it without asking.
    for (QAction *item : {m().mnuSaveAs, m().mnuSave}) {
        SCOPED_TRACE(item->objectName().toStdString());
        forget();
        const QString lastFile = form->lastFileLine->text();
        platform.fileAnswers.push_back(path);
        form->click(item);
        platform.fileAnswers.clear();
        ASSERT_EQ(platform.messages.size(), 1u);
        expectNotSaved(path, kNoSpace);
        EXPECT_EQ(readFile(path), "old text\r\n");
        EXPECT_EQ(form->lastFileLine->text(), lastFile);
        EXPECT_FALSE(platform.busy);
    }
    EXPECT_EQ(filesOnDisk(mountPoint), (QStringList{QStringLiteral("filler"), QStringLiteral("saved.txt")}));
}

TEST_F(FullDiskTest, BlankLineRemovalKeepsTheScratchFileAndTheText) {
    use(Method::Ascii, 1, true);
    const QString scratch = paths.dataFile(QStringLiteral("Riadky.kod"));
    writeFile(scratch, "old scratch\r\n");
    setText("a\r\n\r\nb");
    fill();
    forget();
    form->click(m().mnuRiadky);
    ASSERT_EQ(platform.messages.size(), 1u);
    expectNotSaved(scratch, kNoSpace);
    EXPECT_EQ(readFile(scratch), "old scratch\r\n");
    EXPECT_EQ(text(), "a\r\n\r\nb");
}

} // namespace
