/*
 * Turns file reads and writes into outcomes carrying a short Slovak reason. Every entry point
 * first refuses a name containing NUL, then wraps the core reading or replacement layer. Every
 * writer ends in writeUserFile, which opens a Replacement, writes the text and then a line end,
 * and commits; the first step that fails supplies the error number. An error number becomes words
 * through kSystemReasons. A failed Qt file is matched by comparing its message text with the
 * system's message for each listed number.
 */
#include "files/TextFiles.h"

#include "core/file_reading.h"
#include "core/file_replacement.h"

#include <QFile>
#include <QFileInfo>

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

// The C library's message for `error`, decoded from the local encoding; it is used only for
// comparison with a Qt file's errorString.
QString systemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WriteOutcome failed(const QString &reason) { return {false, reason}; }

// A name with a NUL byte would be cut there by every system call: another
// file than the one named would be read or written.
bool hasNul(const QString &path) { return path.contains(QChar(u'\0')); }
const char *const kNulInName = "Meno súboru obsahuje znak NUL";

// The user's files, with the line end that follows the text.
WriteOutcome writeUserFile(const QString &path, std::string_view text, std::string_view lineEnd);

} // namespace

QString readableReason(int error) {
    // A non-regular file has its own code from the core layer, checked before the table.
    if (error == zk::files::kNotRegularFile) return QStringLiteral("Nie je to obyčajný súbor");
    // The first matching pair wins, and EACCES and EPERM share one reason; an unlisted number n
    // gives "Chyba systému n".
    for (const auto &[code, reason] : kSystemReasons)
        if (code == error) return QString::fromUtf8(reason);
    return QStringLiteral("Chyba systému %1").arg(error);
}

QString readableReason(const QFileDevice &file) {
    // Qt keeps the system's message, not its number: find the number whose
    // message it is.
    const QString message = file.errorString();
    // Matching is by exact text, so a message worded otherwise finds nothing and the Qt error kind
    // picks a coarser reason below.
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

QString unusableNameReason(const QString &path) { return hasNul(path) ? QString::fromUtf8(kNulInName) : QString(); }

// Any failure, including a file past the default limit, gives nothing.
std::optional<std::string> FileText(const QString &filename) { return readTextFile(filename).text; }

ReadOutcome readTextFile(const QString &filename, qint64 limit) {
    // Size stays 0, so tooLarge() is false and the NUL reason is what the caller sees.
    if (hasNul(filename)) return {std::nullopt, QString::fromUtf8(kNulInName), 0, EINVAL};
    const zk::files::ReadResult read =
        zk::files::readSmallFile(QFile::encodeName(filename).toStdString(), static_cast<std::size_t>(limit));
    // A nonzero read.size with no text makes tooLarge() true.
    if (read.tooLarge) return {std::nullopt, QStringLiteral("Súbor je príliš veľký"), read.size, EFBIG};
    // Size 0 here keeps tooLarge() false for every other failure.
    if (!read.bytes) return {std::nullopt, readReason(read.error), 0, read.error};
    return {read.bytes, {}, read.size};
}

QString readReason(int error) {
    // Only when reading does a missing path mean the file itself; writers get readableReason's
    // folder wording.
    if (error == ENOENT) return QStringLiteral("Súbor neexistuje");
    return readableReason(error);
}

void dropWrittenLineEnd(std::string &content) {
    // Exactly one CR LF comes off: "a\r\n\r\n" becomes "a\r\n", and an ending of a lone LF is
    // kept.
    if (content.ends_with("\r\n")) content.resize(content.size() - 2);
}

WriteOutcome makeFolder(const QString &folder) {
    std::error_code error;
    // The error_code overload throws nothing; an existing folder is not an error.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) return failed(readableReason(error.value()));
    return {true, {}};
}

// The CR LF goes in as a second write after the text, inside the same replacement.
WriteOutcome writeTextFile(const QString &path, std::string_view text) { return writeUserFile(path, text, "\r\n"); }

// An empty line end: the bytes reach the file exactly as given.
WriteOutcome writeFileBytes(const QString &path, std::string_view bytes) { return writeUserFile(path, bytes, {}); }

namespace {
WriteOutcome writeUserFile(const QString &path, std::string_view text, std::string_view lineEnd) {
    if (hasNul(path)) return failed(QString::fromUtf8(kNulInName));
    zk::files::Replacement file;
    // The chain stops at the first failing step, so file.error() is that step's; without commit
    // the existing file stays as it was.
    if (!file.open(QFile::encodeName(path).toStdString()) || !file.write(text) || !file.write(lineEnd) ||
        !file.commit())
        return failed(readableReason(file.error()));
    return {true, {}};
}
} // namespace

// Identical to writeTextFile: the text plus one CR LF.
WriteOutcome replaceTextFile(const QString &path, std::string_view text) { return writeTextFile(path, text); }
