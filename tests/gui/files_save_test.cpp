// Save (Ctrl+U) and Save as: the text plus one CR LF, the save path, and a
// write that fails never destroying the earlier file.

#include "FilesFixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These are about the Windows form, byte for byte as the program has always
// written it; new texts in the Linux form are in files_forms_test.
class SaveTest : public FilesFixture {
protected:
    // Each test first clicks the form's mnuCp1250 item after the fixture's own setup, so every
    // save and open below runs in that encoding.
    void SetUp() override {
        FilesFixture::SetUp();
        form->click(m().mnuCp1250);
    }
};

// forget() comes before each later action so the checks after it see only what that action
// records. The empty request list after the second save shows that the stored save path was used
// without a dialog.
TEST_F(SaveTest, TheFirstSaveAsksAndTheSecondWritesWithoutAsking) {
    setText(s("prvý"));
    const QString path = doc("a.txt");
    save(path);
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].title, QStringLiteral("Uložiť súbor"));
    EXPECT_TRUE(platform.fileRequests[0].askBeforeOverwrite);
    EXPECT_FALSE(platform.fileRequests[0].mustExist);
    EXPECT_EQ(readFile(path), s("prvý\r\n"));
    EXPECT_EQ(files().saveTarget(), path);
    EXPECT_EQ(files().lastSaved(), path);
    EXPECT_EQ(lastFileLine(), lineFor(path, 0));

    setText(s("druhý"));
    forget();
    save();
    EXPECT_TRUE(platform.fileRequests.empty());
    EXPECT_EQ(readFile(path), s("druhý\r\n"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.busy);
}

// Adding a file appends its text on a new line and keeps the save path, so the plain save after it
// writes "text", CR LF, "other", CR LF to saved.txt. Opening a file drops the save path, so the
// next save asks again and saved.txt stays as the add left it.
TEST_F(SaveTest, SaveAfterOpenAsksAndAfterAddDoesNot) {
    const QString saved = doc("saved.txt");
    const QString other = doc("other.txt");
    writeFile(other, "other");
    setText("text");
    save(saved);

    add(other);
    forget();
    save();
    EXPECT_TRUE(platform.fileRequests.empty());
    EXPECT_EQ(readFile(saved), "text\r\nother\r\n");
    EXPECT_EQ(lastFileLine(), lineFor(saved, 0));

    open(other);
    forget();
    save();
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].title, QStringLiteral("Uložiť súbor"));
    EXPECT_EQ(readFile(saved), "text\r\nother\r\n");
}

// Save as asks even while a save path is set. The path it returns replaces both the save path and
// lastSaved, so the next plain save writes second.txt and leaves first.txt holding "a" and CR LF.
TEST_F(SaveTest, SaveAsAlwaysAsksAndItsPathIsTheNextSavePath) {
    setText("a");
    save(doc("first.txt"));
    forget();
    saveAs(doc("second.txt"));
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].title, QStringLiteral("Uložiť súbor ako"));
    EXPECT_TRUE(platform.fileRequests[0].askBeforeOverwrite);
    // The dialog starts where the last file is, with the saved name kept.
    EXPECT_EQ(platform.fileRequests[0].directory, docs());
    EXPECT_EQ(platform.fileRequests[0].fileName, doc("first.txt"));
    EXPECT_EQ(files().saveTarget(), doc("second.txt"));
    EXPECT_EQ(files().lastSaved(), doc("second.txt"));
    setText("b");
    forget();
    save();
    EXPECT_TRUE(platform.fileRequests.empty());
    EXPECT_EQ(readFile(doc("second.txt")), "b\r\n");
    EXPECT_EQ(readFile(doc("first.txt")), "a\r\n");
}

// saveAs(std::nullopt) stands for a cancelled dialog and shows nothing, while an empty name brings
// the warning. Neither moves the save path, lastSaved or the last-file line off kept.txt.
TEST_F(SaveTest, CancelAndAnEmptyNameChangeNothing) {
    setText("a");
    save(doc("kept.txt"));
    forget();
    saveAs(std::nullopt);
    EXPECT_TRUE(platform.messages.empty());
    saveAs(QString());
    expectLastMessage("Musíš zadať meno súboru!", MessageIcon::Warning, "Chybné meno súboru");
    EXPECT_EQ(files().saveTarget(), doc("kept.txt"));
    EXPECT_EQ(files().lastSaved(), doc("kept.txt"));
    EXPECT_EQ(lastFileLine(), lineFor(doc("kept.txt"), 0));
}

// Even an empty text gets the one CR LF, so the file holds exactly two bytes.
TEST_F(SaveTest, AnEmptyTextIsSavedAsALineEnd) {
    setText("");
    save(doc("empty.txt"));
    EXPECT_EQ(readFile(doc("empty.txt")), "\r\n");
    EXPECT_EQ(lastFileLine(), lineFor(doc("empty.txt"), 0));
}

TEST_F(SaveTest, SavingAndOpeningAgainGivesTheSameText) {
    // Each text comes back unchanged, so the one CR LF a save appends is the only one an open
    // removes. For example, "\r\n" is written as two CR LFs and read back as one, and "LF\nonly\n"
    // keeps its bare LFs.
    const std::string texts[] = {everyCode(), "riadok\r\n", "a\r\n\r\n", "\r\n", "LF\nonly\n", ""};
    for (const std::string &t : texts) {
        setText(t);
        saveAs(doc("round.txt"));
        EXPECT_EQ(readFile(doc("round.txt")), t + "\r\n");
        setText("something else");
        // A file with NUL bytes is asked about first; "Áno" takes it byte for byte.
        if (t.find('\0') != std::string::npos) platform.yesNoAnswers.push_back(true);
        open(doc("round.txt"));
        EXPECT_EQ(text(), t);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// The prefix, the path and the three characters " (" and ")" add up to the bound, so the GT check
// needs at least one character between the parentheses.
void expectNotSavedWarning(const ScriptedPlatform &platform, const QString &path) {
    ASSERT_EQ(platform.messages.size(), 1u);
    const auto &m = platform.messages.front();
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Súbor sa nepodarilo uložiť: ") + path + QStringLiteral(" (")))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QLatin1Char(')')));
    EXPECT_GT(m.text.size(), QStringLiteral("Súbor sa nepodarilo uložiť: ").size() + path.size() + 3);
    EXPECT_EQ(m.title, QStringLiteral("Súbor nebol uložený"));
    EXPECT_EQ(m.icon, MessageIcon::Warning);
}

TEST_F(SaveTest, AWriteThatCannotBeDoneIsReportedAndRecordsThePathAsBefore) {
    QDir().mkpath(doc("folder"));
    // Neither target can be opened for writing: one is a folder, and the other lies in a folder
    // that does not exist.
    const QString targets[] = {doc("folder"), doc("missing/a.txt")};
    setText("text");
    for (const QString &path : targets) {
        // Each round writes ok.txt first so the last-file line names it, then clears the save path
        // so that save(path) goes through the dialog to the bad target.
        save(doc("ok.txt"));
        files().setSaveTarget({});
        const QString line = lastFileLine();
        forget();
        save(path);
        expectNotSavedWarning(platform, path);
        // The chosen path is the save path all the same; the line keeps the last file written.
        EXPECT_EQ(files().saveTarget(), path);
        EXPECT_EQ(files().lastSaved(), path);
        EXPECT_EQ(lastFileLine(), line);
        EXPECT_FALSE(platform.busy);
    }
}

TEST_F(SaveTest, AReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    const QString folder = doc("locked");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/a.txt");
    writeFile(path, "old\r\n");
    // The file becomes read-only and the folder loses its write bit, so for a normal user the save
    // can neither rewrite the file nor create another beside it.
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    setText("new text");
    forget();
    saveAs(path);
    // Write permission comes back right after the save, so only the save itself runs against the
    // locked folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(path), "old\r\n");
    expectNotSavedWarning(platform, path);
}

// The superuser saving another user's file gives it back to that user with
// its mode, as `install` does.
TEST_F(SaveTest, SaveKeepsTheOwnerGroupAndModeOfAnotherUsersFile) {
    // The file is given to uid and gid 65534 with mode 0600. After the save it must hold the new
    // text with that owner, group and mode, and the folder must hold no other file, hidden ones
    // included.
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const QString path = doc("theirs.txt");
    const QByteArray name = QFile::encodeName(path);
    writeFile(path, "old\r\n");
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(name.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    setText("new text");
    forget();
    saveAs(path);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(readFile(path), "new text\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(docs()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("theirs.txt")});
}

// The disk fills up half way through the write: a limit on the size of the
// files this process may write (it works for the superuser too).
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending
    // the test process. Only the soft limit, rlim_cur, is lowered; the hard limit stays as it was.
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old signal action returns, so no write can reach the limit
    // while SIGXFSZ has its earlier action.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

// The new text is 20000 bytes plus CR LF, far past the 4096-byte limit, so the write stops part
// way. The old file, with everyCode() inside, must still read back byte for byte.
TEST_F(SaveTest, ADiskThatFillsUpKeepsTheOldFileByteForByte) {
    const QString path = doc("a.txt");
    const std::string old = "old text\r\n" + everyCode() + "\r\n";
    writeFile(path, old);
    setText(std::string(20000, 'n'));
    const QString line = lastFileLine();
    forget();
    {
        FileSizeLimit limit(4096);
        saveAs(path);
    }
    EXPECT_EQ(readFile(path), old);
    expectNotSavedWarning(platform, path);
    EXPECT_EQ(files().lastSaved(), path);
    EXPECT_EQ(lastFileLine(), line);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(docs()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

} // namespace
