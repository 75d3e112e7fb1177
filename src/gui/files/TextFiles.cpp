#include "files/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// The system's reasons as the user reads them: Qt and the C library speak
// English (or the system's language), the program speaks Slovak.
constexpr std::array kSystemReasons{
    std::pair{ENOSPC, "Na zariadení nie je miesto"},
    std::pair{EDQUOT, "Prekročená kvóta disku"},
    std::pair{EACCES, "Prístup zamietnutý"},
    std::pair{EPERM, "Prístup zamietnutý"},
    std::pair{EROFS, "Zariadenie je len na čítanie"},
    std::pair{ENOENT, "Priečinok neexistuje"},
    std::pair{ENOTDIR, "Časť cesty nie je priečinok"},
    std::pair{EISDIR, "Je to priečinok"},
    std::pair{ENAMETOOLONG, "Príliš dlhé meno súboru"},
    std::pair{EFBIG, "Súbor je príliš veľký"},
    std::pair{EIO, "Chyba zariadenia"},
    std::pair{EMFILE, "Príliš veľa otvorených súborov"},
    std::pair{ENFILE, "Príliš veľa otvorených súborov"},
    std::pair{EBUSY, "Súbor je používaný"},
    std::pair{EEXIST, "Súbor už existuje"},
    std::pair{ETXTBSY, "Súbor je používaný"},
};

QString systemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WriteOutcome failed(const QString &reason) { return {false, reason}; }

QString notWritable(const QString &path) {
    return QFileInfo(path).isDir() ? QStringLiteral("Je to priečinok") : QStringLiteral("Prístup zamietnutý");
}

// A file that replaces the target in one rename once its whole content is on
// the disk. Where the file system allows it has no name until then
// (O_TMPFILE), so a program killed while it writes leaves nothing behind;
// elsewhere it is a hidden file beside the target that every failure
// removes. It takes the old file's owner, group and mode where the process
// may give them, as `install` does. Written on the system's calls rather
// than QSaveFile: that keeps neither owner nor group, and its failures come
// as Qt's translated texts instead of the error number.
class ReplacementFile {
public:
    explicit ReplacementFile(QByteArray target) : m_target(std::move(target)) {}
    ~ReplacementFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_named.isEmpty()) ::unlink(m_named.constData());
    }
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    bool open() {
        m_fd = ::open(folder().constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            // A file system without unnamed files.
            QByteArray named = pattern();
            m_fd = ::mkostemp(named.data(), O_CLOEXEC);
            if (m_fd < 0) return fail();
            m_named = named;
        }
        takeOver();
        return true;
    }

    bool write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail();
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // The content reaches the disk, then the file takes the target's place.
    bool commit() {
        if (::fsync(m_fd) != 0) return fail();
        if (m_named.isEmpty() && !giveName()) return fail();
        if (::close(std::exchange(m_fd, -1)) != 0) return fail();
        if (::rename(m_named.constData(), m_target.constData()) != 0) return fail();
        m_named.clear();
        // The rename reaches the disk with the folder.
        const int folderFd = ::open(folder().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd >= 0) {
            ::fsync(folderFd);
            ::close(folderFd);
        }
        return true;
    }

    int error() const { return m_error; }

private:
    bool fail() {
        m_error = errno;
        return false;
    }

    QByteArray folder() const {
        const auto slash = m_target.lastIndexOf('/');
        return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : m_target.left(slash);
    }

    // "NAME.XXXXXX" beside the target, NAME cut so that the whole fits the
    // file system's limit for a name.
    QByteArray pattern() const {
        constexpr qsizetype kSuffix = 7; // ".XXXXXX"
        const auto slash = m_target.lastIndexOf('/');
        const QByteArray name = m_target.mid(slash + 1);
        const long limit = ::pathconf(folder().constData(), _PC_NAME_MAX);
        const qsizetype nameMax = limit > kSuffix ? static_cast<qsizetype>(limit) : NAME_MAX;
        return m_target.left(slash + 1) + name.left(nameMax - kSuffix) + ".XXXXXX";
    }

    // Links the unnamed file under a free temporary name for the rename (no
    // call puts an unnamed file in another's place in one step).
    bool giveName() {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = pattern();
            for (qsizetype i = name.size() - 6; i < name.size(); ++i)
                name[i] = kNameLetters[QRandomGenerator::global()->bounded(int(sizeof kNameLetters) - 1)];
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_named = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    void takeOver() const {
        struct stat old {};
        if (::stat(m_target.constData(), &old) != 0) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(m_fd, 0666 & ~mask);
            return;
        }
        // Before the mode: a change of owner clears the set-user-ID bit.
        // Where the owner cannot be given, the group alone; where neither
        // can, the file stays the user's, which is no failure.
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0 && ::fchown(m_fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        }
        ::fchmod(m_fd, old.st_mode & 07777);
    }

    static constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    QByteArray m_target;
    QByteArray m_named; // the file's name while it has one
    int m_fd = -1;
    int m_error = 0;
};

bool writeWithLineEnd(ReplacementFile &file, std::string_view text, std::string_view lineEnd = "\r\n") {
    return file.write(text) && file.write(lineEnd);
}

// The user's files, with the line end that follows the text.
WriteOutcome writeUserFile(const QString &path, std::string_view text, std::string_view lineEnd);

} // namespace

QString readableReason(int error) {
    for (const auto &[code, reason] : kSystemReasons)
        if (code == error) return QString::fromUtf8(reason);
    return QStringLiteral("Chyba systému %1").arg(error);
}

QString readableReason(const QFileDevice &file) {
    // Qt keeps the system's message, not its number: find the number whose
    // message it is.
    const QString message = file.errorString();
    for (const auto &[code, reason] : kSystemReasons)
        if (message == systemMessage(code)) return QString::fromUtf8(reason);
    switch (file.error()) {
    case QFileDevice::OpenError: return QStringLiteral("Súbor sa nedá otvoriť");
    case QFileDevice::ReadError: return QStringLiteral("Chyba pri čítaní");
    case QFileDevice::WriteError: return QStringLiteral("Chyba pri zápise");
    case QFileDevice::RenameError: return QStringLiteral("Súbor sa nedá nahradiť");
    case QFileDevice::PermissionsError: return QStringLiteral("Prístup zamietnutý");
    case QFileDevice::ResourceError: return QStringLiteral("Nedostatok prostriedkov systému");
    default: return QStringLiteral("Neznáma chyba");
    }
}

std::optional<std::string> FileText(const QString &filename) { return readTextFile(filename).text; }

ReadOutcome readTextFile(const QString &filename) {
    const QFileInfo info(filename);
    if (info.isDir()) return {std::nullopt, QStringLiteral("Je to priečinok")};
    if (info.exists() && !info.isFile()) return {std::nullopt, QStringLiteral("Nie je to obyčajný súbor")};
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, readableReason(file)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {std::nullopt, readableReason(file)};
    return {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), {}};
}

void dropWrittenLineEnd(std::string &content) {
    if (content.ends_with("\r\n")) content.resize(content.size() - 2);
}

WriteOutcome makeFolder(const QString &folder) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) return failed(readableReason(error.value()));
    return {true, {}};
}

WriteOutcome writeTextFile(const QString &path, std::string_view text) { return writeUserFile(path, text, "\r\n"); }

WriteOutcome writeFileBytes(const QString &path, std::string_view bytes) { return writeUserFile(path, bytes, {}); }

namespace {
WriteOutcome writeUserFile(const QString &path, std::string_view text, std::string_view lineEnd) {
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) return failed(notWritable(path));
    ReplacementFile file(QFile::encodeName(path));
    if (!file.open() || !writeWithLineEnd(file, text, lineEnd) || !file.commit()) return failed(readableReason(file.error()));
    return {true, {}};
}
} // namespace

WriteOutcome replaceTextFile(const QString &path, std::string_view text) { return writeTextFile(path, text); }
