#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The per-user store of options: text values addressed by application,
// section and key, one INI file per application in the configuration folder
// (sections are the file's groups). Every save reaches the disk at once.
class SettingsStore {
public:
    explicit SettingsStore(QString configDir);

    QString get(const QString &application, const QString &section, const QString &key,
                const QString &defaultValue = {}) const;
    QString get(const QString &application, const QString &section, const QString &key, int defaultValue) const {
        return get(application, section, key, QString::number(defaultValue));
    }
    void save(const QString &application, const QString &section, const QString &key, const QString &value);

    QString fileOf(const QString &application) const;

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
    QString m_configDir;
};
