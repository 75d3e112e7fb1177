#include "files/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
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

bool writeWithLineEnd(QFileDevice &file, std::string_view text, std::string_view lineEnd = "\r\n") {
    const auto size = static_cast<qint64>(text.size());
    const auto endSize = static_cast<qint64>(lineEnd.size());
    return file.write(text.data(), size) == size && (endSize == 0 || file.write(lineEnd.data(), endSize) == endSize);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failed(readableReason(file));
    // The buffered tail is written by flush(); commit() would not report a
    // failure there (a full disk), so it is checked before.
    if (!writeWithLineEnd(file, text, lineEnd) || !file.flush()) {
        const QString reason = readableReason(file);
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit()) return failed(readableReason(file));
    return {true, {}};
}
} // namespace

WriteOutcome replaceTextFile(const QString &path, std::string_view text) {
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) return failed(notWritable(path));
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) return failed(readableReason(file));
    if (!writeWithLineEnd(file, text) || !file.flush()) return failed(readableReason(file));
    // Some file systems report a full disk only when the file is closed.
    file.close();
    if (file.error() != QFileDevice::NoError) return failed(readableReason(file));
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return failed(readableReason(errno));
    file.setAutoRemove(false);
    return {true, {}};
}
