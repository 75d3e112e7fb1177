// What a save leaves of the file it writes, through the window (Save as,
// Save) and through zakrutnik-kod -o: the same file with the new bytes, its
// links, ACL, extended attributes, owner, group and mode as they were; and on
// a full disk the old file whole. The files live on a small tmpfs mounted for
// each test (root; elsewhere the tests are skipped), where ACLs and extended
// attributes are known to work.

#include "ActingAsNobody.h"
#include "FilesFixture.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {


std::string cstr(const QString &path) { return QFile::encodeName(path).toStdString(); }

std::string readBytes(const std::string &path) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

void writeBytes(const std::string &path, const std::string &bytes) {
    QFile file(QFile::decodeName(path.c_str()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Everything about a file but its bytes that a save must keep.
struct Kept {
    bool isLink = false;
    std::string linkText; // where the path's link points
    ino_t inode = 0;      // of the file the path finally names
    nlink_t links = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string acl;
    std::map<std::string, std::string> attributes;

    static Kept of(const std::string &path) {
        Kept k;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            k.isLink = true;
            char buffer[4096];
            const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
            if (n > 0) k.linkText.assign(buffer, static_cast<std::size_t>(n));
        }
        if (::stat(path.c_str(), &st) != 0) return k;
        k.inode = st.st_ino;
        k.links = st.st_nlink;
        k.mode = st.st_mode & 07777;
        k.owner = st.st_uid;
        k.group = st.st_gid;
        if (acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS)) {
            char *text = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
            if (text != nullptr) k.acl = text;
            ::acl_free(text);
            ::acl_free(acl);
        }
        char names[4096];
        const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
        for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
            char value[4096];
            const ssize_t n = ::getxattr(path.c_str(), names + at, value, sizeof value);
            k.attributes[names + at] = n >= 0 ? std::string(value, static_cast<std::size_t>(n)) : "<unreadable>";
        }
        return k;
    }
};

// The user who saves: root, or "nobody" for a folder only root may write.
enum class User { Root, Nobody };

struct CommandRun {
    int status = -1;
    std::string err;
};

// zakrutnik-kod with these arguments, `input` as its standard input, a
// clean environment and the user's IDs.
CommandRun runCommand(const std::vector<std::string> &args, const std::string &input, User user, const std::string &tmpdir) {
    int in[2], err[2];
    if (::pipe(in) != 0 || ::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(err[1], 2);
        ::close(in[1]);
        ::close(err[0]);
        if (user == User::Nobody &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(99);
        std::vector<std::string> all{ZK_KOD_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (auto &a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string tmp = "TMPDIR=" + tmpdir, lang = "LC_ALL=C";
        char *envp[] = {tmp.data(), lang.data(), nullptr};
        ::execve(ZK_KOD_PATH, argv.data(), envp);
        ::_exit(98);
    }
    ::close(in[0]);
    ::close(err[1]);
    // The inputs here are smaller than a pipe holds.
    EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    CommandRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) run.err.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

enum class Writer { Window, Command };
enum class Disk { WithRoom, Full };

struct Target {
    const char *name;
    User user;
    // Makes the file (its content `old`, ACL and attributes given by the
    // fixture) and returns the path the save is given.
    std::function<std::string(const std::string &dir, const std::string &file)> prepare;
    bool changedBehindTheWindow = false;
};

const std::string kOld = "old text\r\n";

const Target kTargets[] = {
    {"FileWithAclAndAttribute", User::Root, [](const std::string &, const std::string &file) { return file; }},
    {"Symlink", User::Root,
     [](const std::string &dir, const std::string &) {
         EXPECT_EQ(::symlink("file.txt", (dir + "/link").c_str()), 0);
         return dir + "/link";
     }},
    {"SymlinkToSymlink", User::Root,
     [](const std::string &dir, const std::string &) {
         ::mkdir((dir + "/sub").c_str(), 0755);
         EXPECT_EQ(::symlink("../file.txt", (dir + "/sub/inner").c_str()), 0);
         EXPECT_EQ(::symlink("sub/inner", (dir + "/outer").c_str()), 0);
         return dir + "/outer";
     }},
    {"HardLink", User::Root,
     [](const std::string &dir, const std::string &file) {
         EXPECT_EQ(::link(file.c_str(), (dir + "/other name").c_str()), 0);
         return file;
     }},
    {"WritableFileInAFolderOnlyRootWrites", User::Nobody,
     [](const std::string &dir, const std::string &file) {
         EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
         EXPECT_EQ(::chmod(dir.c_str(), 0755), 0);
         return file;
     }},
    {"FileChangedOnDisk", User::Root, [](const std::string &, const std::string &file) { return file; }, true},
};

struct Case {
    Target target;
    Writer writer;
    Disk disk;
};

std::string caseName(const ::testing::TestParamInfo<Case> &info) {
    return std::string(info.param.target.name) + (info.param.writer == Writer::Window ? "_Window" : "_Command") +
           (info.param.disk == Disk::Full ? "_FullDisk" : "");
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Target &t : kTargets)
        for (const Writer w : {Writer::Window, Writer::Command})
            for (const Disk d : {Disk::WithRoom, Disk::Full}) cases.push_back({t, w, d});
    return cases;
}

class SaveTargetTest : public FilesFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the tmpfs for these files and the second user need root";
        FilesFixture::SetUp();
        // Another user must reach the files: the temporary folder is root's.
        ASSERT_EQ(::chmod(cstr(temp.path()).c_str(), 0755), 0);
        m_disk = cstr(temp.filePath(QStringLiteral("disk")));
        m_scratch = cstr(temp.filePath(QStringLiteral("scratch")));
        ASSERT_EQ(::mkdir(m_disk.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(m_scratch.c_str(), 01777), 0);
        ASSERT_EQ(::chmod(m_scratch.c_str(), 01777), 0);
        if (::mount("tmpfs", m_disk.c_str(), "tmpfs", 0, "size=256k,mode=0777") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        m_mounted = true;
        form->click(m().mnuCp1250);
    }
    void TearDown() override {
        if (m_mounted) ::umount2(m_disk.c_str(), MNT_DETACH);
        FilesFixture::TearDown();
    }

    // The file to save over: the old text, mode 0640, an ACL entry for
    // another user and an extended attribute.
    std::string makeFile(const std::string &dir) {
        const std::string file = dir + "/file.txt";
        writeBytes(file, kOld);
        EXPECT_EQ(::chmod(file.c_str(), 0640), 0);
        acl_t acl = ::acl_from_text("u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
        EXPECT_NE(acl, nullptr);
        EXPECT_EQ(::acl_set_file(file.c_str(), ACL_TYPE_ACCESS, acl), 0) << std::strerror(errno);
        ::acl_free(acl);
        EXPECT_EQ(::setxattr(file.c_str(), "user.tag", "keep", 4, 0), 0) << std::strerror(errno);
        return file;
    }

    // Fills the disk so that the old file stays and a few pages are left:
    // less than the new text needs.
    void fillDisk() {
        const std::string filler = m_disk + "/filler";
        QFile file(QFile::decodeName(filler.c_str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (file.write(page) == page.size()) {}
        file.close();
        // Room for the test's own changes; far from the new text's size.
        ASSERT_EQ(::truncate(filler.c_str(), static_cast<off_t>(QFileInfo(file).size() - 3 * 4096)), 0);
    }

    std::set<std::string> entries(const std::string &dir) const {
        std::set<std::string> names;
        for (const QString &name : QDir(QFile::decodeName(dir.c_str())).entryList(QDir::AllEntries | QDir::Hidden |
                                                                                  QDir::NoDotAndDotDot | QDir::System))
            names.insert(name.toStdString());
        return names;
    }

    std::string m_disk, m_scratch;
    bool m_mounted = false;
};

TEST_P(SaveTargetTest, KeepsTheFileAndItsLinks) {
    const Case &c = GetParam();
    const std::string dir = m_disk + "/dir";
    ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
    const std::string file = makeFile(dir);
    const std::string path = c.target.prepare(dir, file);
    // The new text is longer than the room a full disk leaves.
    const std::size_t length = c.disk == Disk::Full ? 30000 : 6;
    const std::string plain(length, 'a'), coded = std::string(length, 'b') + "\r\n";

    // The window has written the file before, and another program has changed it since.
    if (c.target.changedBehindTheWindow && c.writer == Writer::Window) {
        setText("first");
        saveAs(QFile::decodeName(path.c_str()));
        ASSERT_TRUE(platform.messages.empty());
        writeBytes(file, kOld); // the other program: another size and time
    }
    const Kept before = Kept::of(path);
    const std::set<std::string> namesBefore = entries(dir);
    ASSERT_NE(before.acl.find(":65534:rw-"), std::string::npos) << before.acl;
    ASSERT_EQ(before.attributes.at("user.tag"), "keep");
    if (c.disk == Disk::Full) fillDisk();

    if (c.writer == Writer::Window) {
        forget();
        setText(std::string(length, 'b'));
        const ActingAsNobody user(c.target.user == User::Nobody);
        if (c.target.changedBehindTheWindow) {
            platform.yesNoAnswers.push_back(true);
            save();
            ASSERT_EQ(platform.questions.size(), 1u);
            EXPECT_TRUE(platform.questions[0].text.contains(QFile::decodeName(path.c_str())));
            EXPECT_EQ(platform.questions[0].title, QStringLiteral("Súbor sa zmenil"));
        } else {
            saveAs(QFile::decodeName(path.c_str()));
            EXPECT_TRUE(platform.questions.empty());
        }
        if (c.disk == Disk::Full) {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral("(Na zariadení nie je miesto)")))
                << platform.messages[0].text.toStdString();
        } else {
            EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
        }
    } else {
        const CommandRun r = runCommand({"encode", "--ascii", "1", "-o", path}, plain, c.target.user, m_scratch);
        if (c.disk == Disk::Full) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "zakrutnik-kod: " + path + ": No space left on device\n");
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
        }
    }

    EXPECT_EQ(readBytes(path), c.disk == Disk::Full ? kOld : coded);
    const Kept after = Kept::of(path);
    EXPECT_EQ(after.isLink, before.isLink);
    EXPECT_EQ(after.linkText, before.linkText);
    EXPECT_EQ(after.links, before.links);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.acl, before.acl);
    EXPECT_EQ(after.attributes, before.attributes);
    // A hard link's other name has what this one has.
    if (before.links > 1) {
        EXPECT_EQ(readBytes(dir + "/other name"), readBytes(path));
    }
    EXPECT_EQ(entries(dir), namesBefore) << "a temporary file was left";
    EXPECT_TRUE(entries(m_scratch).empty()) << "a scratch file was left";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest, ::testing::ValuesIn(allCases()), caseName);

// "Nie" to the question keeps the other program's text.
class ChangedFileTest : public FilesFixture {};

TEST_F(ChangedFileTest, NoKeepsWhatAnotherProgramWrote) {
    form->click(m().mnuCp1250);
    const QString path = doc("changed.txt");
    setText("mine");
    saveAs(path);
    writeBytes(cstr(path), "theirs, longer\r\n");
    setText("mine again");
    forget();
    save();
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text,
              QStringLiteral("Súbor ") + path +
                  QStringLiteral(" sa od posledného uloženia zmenil na disku (zmenil ho iný program). "
                                 "Prepísať ho týmto textom?"));
    EXPECT_FALSE(platform.questionDefaults[0]);
    EXPECT_EQ(readBytes(cstr(path)), "theirs, longer\r\n");
    // The file as the window last wrote it asks nothing.
    platform.yesNoAnswers.push_back(true);
    save();
    EXPECT_EQ(readBytes(cstr(path)), "mine again\r\n");
    forget();
    platform.questions.clear();
    save();
    EXPECT_TRUE(platform.questions.empty());
}

} // namespace
