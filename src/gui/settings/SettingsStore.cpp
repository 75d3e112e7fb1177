#include "settings/SettingsStore.h"

#include "core/cp1250.h"
#include "core/file_reading.h"
#include "core/numbers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>

#include <cerrno>
#include <utility>

SettingsStore::SettingsStore(QString configDir) : m_configDir(std::move(configDir)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileOf(const QString &application) const {
    return m_configDir + QLatin1Char('/') + application + QStringLiteral(".ini");
}

bool SettingsStore::readable(const QString &application) const {
    // Only a regular file (or none yet) is read or written: opening a FIFO
    // would wait for a writer for ever, a device or a folder holds no
    // settings, and a file that never ends (a link to /proc/self/pagemap)
    // or one of gigabytes would be read whole into memory by QSettings. Such
    // a file is treated like one that cannot be read: every key reads as its
    // default, and nothing is written over it. The check reads the file with
    // a limit before QSettings does, and again only when it has changed.
    const std::string path = QFile::encodeName(fileOf(application)).toStdString();
    const std::optional<zk::files::FileStamp> stamp = zk::files::stampOf(path);
    if (!stamp) return errno == ENOENT;
    Checked &checked = m_checked[application];
    if (checked.stamp == *stamp) return checked.usable;
    const zk::files::ReadResult read = zk::files::readSmallFile(path, kLargestFile);
    checked = {*stamp, read.bytes.has_value() || read.error == ENOENT};
    return checked.usable;
}

QSettings &SettingsStore::storeOf(const QString &application) const {
    auto &store = m_stores[application];
    if (!store) store = std::make_unique<QSettings>(fileOf(application), QSettings::IniFormat);
    return *store;
}

QString SettingsStore::text(const SettingKey &key) const {
    return get(QString::fromLatin1(key.application), QString::fromLatin1(key.section), QString::fromLatin1(key.key),
               QString::fromLatin1(key.defaultValue));
}

QString SettingsStore::addressOf(const SettingKey &key) {
    return QString::fromLatin1(key.application) + QLatin1Char('/') + QString::fromLatin1(key.section) +
           QLatin1Char('/') + QString::fromLatin1(key.key);
}

void SettingsStore::save(const SettingKey &key, const QString &value) {
    if (m_held.contains(addressOf(key))) return;
    save(QString::fromLatin1(key.application), QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

SettingsStore::Hold::Hold(SettingsStore &store, const SettingKey &key) : m_store(store), m_address(addressOf(key)) {
    m_store.m_held.insert(m_address);
}

SettingsStore::Hold::~Hold() { m_store.m_held.remove(m_address); }

QString SettingsStore::get(const QString &application, const QString &section, const QString &key,
                           const QString &defaultValue) const {
    if (!readable(application)) return defaultValue;
    QSettings &store = storeOf(application);
    // The file as it is now: another program or a hand may have changed it.
    if (m_holds == 0) store.sync();
    const QVariant value = store.value(section + QLatin1Char('/') + key);
    if (!value.isValid()) return defaultValue;
    // A hand-edited value with a comma reads as a list; it is still one text.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void SettingsStore::save(const QString &application, const QString &section, const QString &key,
                         const QString &value) {
    if (!readable(application)) return;
    QSettings &store = storeOf(application);
    const QString name = section + QLatin1Char('/') + key;
    // A value the file holds already is not written again: a start that
    // applies unchanged options leaves the file alone, without the lock,
    // the rewrite and the flush to disk that a write costs. What the file
    // holds is what it holds now: sync() reads it again when it changed
    // since it was last read or written (its size or time differs).
    if (m_holds == 0) store.sync();
    const QVariant stored = store.value(name);
    if (stored.typeId() == QMetaType::QString && stored.toString() == value) return;
    QDir().mkpath(m_configDir);
    store.setValue(name, value);
    if (m_holds > 0) m_unwritten.insert(application);
    else store.sync();
}

SettingsStore::HeldWrites::~HeldWrites() {
    if (--m_store.m_holds > 0) return;
    for (const QString &application : std::exchange(m_store.m_unwritten, {}))
        if (m_store.readable(application)) m_store.storeOf(application).sync();
}

char SettingsStore::decimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode()) : '.';
}

std::optional<std::int16_t> SettingsStore::toInt16(const QString &text) {
    return zk::toInt16(text.toStdString(), decimalSeparator());
}

std::optional<std::int32_t> SettingsStore::toInt32(const QString &text) {
    return zk::toInt32(text.toStdString(), decimalSeparator());
}

std::optional<double> SettingsStore::toNumber(const QString &text) {
    return zk::parseNumber(text.toStdString(), decimalSeparator());
}

std::optional<bool> SettingsStore::toBool(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // A number counts as a truth value too: 0 is false, anything else true.
    if (const auto n = toNumber(t)) return *n != 0.0;
    return std::nullopt;
}
