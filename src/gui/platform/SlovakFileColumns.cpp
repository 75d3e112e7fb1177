/*
 * Replaces the display text of a file model's size, type and date columns with Slovak text,
 * passing names and every other role through from the QFileSystemModel below. The static sizeText,
 * timeText and typeName produce the same texts, so fitFileColumns can measure them before a folder
 * is read. typeText remembers each MIME type's name in m_typeNames.
 */
#include "platform/SlovakFileColumns.h"

#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

namespace {

const QLocale &slovak() {
    static const QLocale locale(QLocale::Slovak, QLocale::Slovakia);
    return locale;
}

enum Column { Name, Size, Type, Modified };

} // namespace

// Below 1024 bytes the count gets its Slovak word. From 1024 on, it becomes the locale's data-size
// text with one decimal, counted in powers of 1024, so 1536 bytes show 1,5 with the kilobyte unit.
QString SlovakFileColumns::sizeText(qint64 bytes) {
    if (bytes < 1024) {
        // 1 bajt, 2 až 4 bajty, 0 a 5 a viac bajtov.
        const char *word = bytes == 1 ? "bajt" : bytes >= 2 && bytes <= 4 ? "bajty" : "bajtov";
        return slovak().toString(bytes) + QLatin1Char(' ') + QLatin1String(word);
    }
    return slovak().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString SlovakFileColumns::timeText(const QDateTime &time) { return slovak().toString(time, QLocale::ShortFormat); }

QString SlovakFileColumns::typeText(const QModelIndex &source) const {
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files) return {};
    const QFileInfo info = files->fileInfo(source);
    if (info.isDir()) return QStringLiteral("Priečinok");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    auto known = m_typeNames.constFind(type.name());
    if (known != m_typeNames.cend()) return *known;
    // Each MIME type is named once and then served from the cache, since naming it swaps the
    // default locale.
    return m_typeNames.insert(type.name(), typeName(type)).value();
}

QString SlovakFileColumns::typeName(const QMimeType &type) {
    // A file type's description comes in the default locale's language;
    // Qt offers no other way to ask for it in Slovak.
    const QLocale before;
    QLocale::setDefault(slovak());
    const QString comment = type.comment();
    QLocale::setDefault(before);
    return comment;
}

QVariant SlovakFileColumns::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    // A folder's size cell stays empty.
    case Size: return files->isDir(source) ? QString() : sizeText(files->size(source));
    case Type: return typeText(source);
    case Modified: return timeText(files->lastModified(source));
    default: return QIdentityProxyModel::data(index, role);
    }
}
