#pragma once

#include "settings/SettingKey.h"

#include "core/file_replacement.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QSettings;

// The per-user store of options: text values addressed by application,
// section and key, one INI file per application in the configuration folder
// (sections are the file's groups). Each application's file is opened once
// and kept, and read again whenever it changed on disk; every save of a new
// value reaches the disk at once (a value the file holds already is not
// written again), except while writes are held (HeldWrites): then the files
// are written once when the hold ends. A file that is not a regular file
// (a FIFO, a device, a folder), one larger than kLargestFile (whatever size
// it claims: a link to a file of /proc says 0 and never ends) or one that
// cannot be read reads as empty and is never written: the program runs on
// the defaults and leaves the file as it was.
class SettingsStore {
public:
    // Far more than every option takes; the file is read whole.
    static constexpr std::size_t kLargestFile = 1 << 20;

    explicit SettingsStore(QString configDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // --- Declared keys ----------------------------------------------------
    // The stored text, or the key's default when it is absent.
    QString text(const SettingKey &key) const;
    // The stored value read as the key's type; nothing when the stored text
    // is no such value (an absent key reads as its default).
    std::optional<std::int16_t> int16(const SettingKey &key) const { return toInt16(text(key)); }
    std::optional<std::int32_t> int32(const SettingKey &key) const { return toInt32(text(key)); }
    std::optional<double> number(const SettingKey &key) const { return toNumber(text(key)); }
    std::optional<bool> truth(const SettingKey &key) const { return toBool(text(key)); }

    // The stored whole number, or the key's default when it is absent or
    // the stored text is no number.
    std::int16_t int16OrDefault(const SettingKey &key) const {
        return int16(key).value_or(toInt16(QString::fromLatin1(key.defaultValue)).value_or(0));
    }

    void save(const SettingKey &key, const QString &value);
    void save(const SettingKey &key, int value) { save(key, QString::number(value)); }
    void saveFlag(const SettingKey &key, bool on) { save(key, on ? 1 : 0); }

    // While a Hold lives, saves to its key are dropped. Startup runs an
    // option's own command to apply the default in place of a stored value
    // it cannot read; the stored text stays until the user changes the option.
    class Hold {
    public:
        Hold(SettingsStore &store, const SettingKey &key);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        SettingsStore &m_store;
        QString m_address;
    };

    // --- Any address (hand-edited files, tests) ---------------------------
    QString get(const QString &application, const QString &section, const QString &key,
                const QString &defaultValue = {}) const;
    QString get(const QString &application, const QString &section, const QString &key, int defaultValue) const {
        return get(application, section, key, QString::number(defaultValue));
    }
    void save(const QString &application, const QString &section, const QString &key, const QString &value);

    QString fileOf(const QString &application) const;

    // While one lives, saves change the stored values (readers see them) and
    // the files are written when the last one ends: start-up applies a dozen
    // options and writes each file once instead of once per option.
    class HeldWrites {
    public:
        explicit HeldWrites(SettingsStore &store) : m_store(store) { ++m_store.m_holds; }
        ~HeldWrites();
        HeldWrites(const HeldWrites &) = delete;
        HeldWrites &operator=(const HeldWrites &) = delete;

    private:
        SettingsStore &m_store;
    };

    // The readers' conversions; nothing when the text is not such a value.
    // Numbers are read in the system's number format and rounded halves to even.
    static std::optional<std::int16_t> toInt16(const QString &text);
    static std::optional<std::int32_t> toInt32(const QString &text);
    static std::optional<double> toNumber(const QString &text);
    static std::optional<bool> toBool(const QString &text);
    static QString fromBool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

    // The system's decimal separator as the number readers use it.
    static char decimalSeparator();

private:
    QSettings &storeOf(const QString &application) const;
    // The application's file is absent, or a regular file that could be
    // read whole within kLargestFile.
    bool readable(const QString &application) const;

    static QString addressOf(const SettingKey &key);

    QString m_configDir;
    QSet<QString> m_held; // addresses of the keys under a Hold
    mutable std::map<QString, std::unique_ptr<QSettings>> m_stores;
    // Each application's file as it was when readable() last read it, and
    // what it found; the file is read again only when it changed.
    struct Checked {
        zk::files::FileStamp stamp;
        bool usable = false;
    };
    mutable std::map<QString, Checked> m_checked;
    int m_holds = 0;
    std::set<QString> m_unwritten; // applications saved to while writes were held
};
