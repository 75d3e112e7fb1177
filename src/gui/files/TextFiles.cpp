#include "files/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool writeWithLineEnd(QFileDevice &file, std::string_view text) {
    const auto size = static_cast<qint64>(text.size());
    return file.write(text.data(), size) == size && file.write("\r\n", 2) == 2;
}

WriteOutcome failed(const QString &reason) { return {false, reason}; }

QString notWritable(const QString &path) {
    return QFileInfo(path).isDir() ? QStringLiteral("Je to priečinok") : QStringLiteral("Prístup zamietnutý");
}

} // namespace

std::optional<std::string> FileText(const QString &filename) { return readTextFile(filename).text; }

ReadOutcome readTextFile(const QString &filename) {
    const QFileInfo info(filename);
    if (info.isDir()) return {std::nullopt, QStringLiteral("Je to priečinok")};
    if (info.exists() && !info.isFile()) return {std::nullopt, QStringLiteral("Nie je to obyčajný súbor")};
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {std::nullopt, file.errorString()};
    return {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), {}};
}

WriteOutcome writeTextFile(const QString &path, std::string_view text) {
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) return failed(notWritable(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
    // The buffered tail is written by flush(); commit() would not report a
    // failure there (a full disk), so it is checked before.
    if (!writeWithLineEnd(file, text) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit()) return failed(file.errorString());
    return {true, {}};
}

WriteOutcome replaceTextFile(const QString &path, std::string_view text) {
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) return failed(notWritable(path));
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) return failed(file.errorString());
    if (!writeWithLineEnd(file, text) || !file.flush()) return failed(file.errorString());
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return {true, {}};
}
