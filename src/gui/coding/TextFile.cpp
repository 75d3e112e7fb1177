/*
 * Writes a text followed by one CR LF, replacing a file as a whole. writeTextFile goes through
 * QSaveFile, which replaces the target only on commit. replaceTextFile writes a temporary file
 * beside the target and renames it over the target. Both share writeWithLineEnd.
 */
#include "coding/TextFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

namespace {

bool writeWithLineEnd(QFileDevice &file, std::string_view text) {
    const auto size = static_cast<qint64>(text.size());
    // A short write of the text stops at once, so the CR LF is never written after a partial text.
    return file.write(text.data(), size) == size && file.write("\r\n", 2) == 2;
}

} // namespace

bool writeTextFile(const QString &path, std::string_view text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!writeWithLineEnd(file, text)) {
        // Discards the pending file, so the target keeps its old content.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool replaceTextFile(const QString &path, std::string_view text) {
    const QFileInfo existing(path);
    // A missing target is fine; an existing directory or read-only file is refused before anything
    // is written.
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) return false;
    // The temporary file sits in the target's own folder, so the rename stays on one file system.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || !writeWithLineEnd(file, text) || !file.flush()) return false;
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    // On every earlier return auto-removal stays on, so the temporary file is deleted; once
    // renamed, it is the target and must stay.
    file.setAutoRemove(false);
    return true;
}
