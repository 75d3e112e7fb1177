/*
 * Checks the settings store in a temporary folder. Absent keys give the given default or an empty
 * text, and each save reaches its application's own INI file at once. A new store on the same
 * folder reads the same texts back. The number and bool conversions follow the default locale and
 * refuse what does not fit.
 */
#include "settings/SettingsStore.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir temp;
    // temp is declared above store, so the folder exists before the store is built on its
    // "Zakrutnik" subfolder.
    SettingsStore store{temp.filePath(QStringLiteral("Zakrutnik"))};
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaultAndSavesReachTheFileAtOnce) {
    const QString app = QStringLiteral("Zakrutnik");
    // The default 0 comes back as the text "0"; with no default, an absent key gives an empty
    // QString.
    EXPECT_EQ(store.get(app, QStringLiteral("Nastavenia"), QStringLiteral("Mod"), 0), QStringLiteral("0"));
    EXPECT_EQ(store.get(app, QStringLiteral("Nastavenia"), QStringLiteral("FontName")), QString());

    store.save(app, QStringLiteral("Nastavenia"), QStringLiteral("Mod"), QStringLiteral("1"));
    store.save(app, QStringLiteral("Skin"), QStringLiteral("Akt_skin"), QStringLiteral("3"));
    store.save(QStringLiteral("CounterApp"), QStringLiteral("Counts"), QStringLiteral("NumTimes"), QStringLiteral("7"));
    store.save(app, QStringLiteral("Nastavenia"), QStringLiteral("FontSize"), QStringLiteral("8,25"));

    QFile file(store.fileOf(app));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    EXPECT_TRUE(ini.contains("[Nastavenia]")) << ini.constData();
    EXPECT_TRUE(ini.contains("[Skin]"));
    // CounterApp's values went to a file of their own beside Zakrutnik's.
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("Zakrutnik/CounterApp.ini"))));

    // A second store on the same folder has to read the values back from the files.
    const SettingsStore again(temp.filePath(QStringLiteral("Zakrutnik")));
    EXPECT_EQ(again.get(app, QStringLiteral("Nastavenia"), QStringLiteral("Mod"), 0), QStringLiteral("1"));
    EXPECT_EQ(again.get(app, QStringLiteral("Skin"), QStringLiteral("Akt_skin"), 1), QStringLiteral("3"));
    EXPECT_EQ(again.get(app, QStringLiteral("Nastavenia"), QStringLiteral("FontSize")), QStringLiteral("8,25"));
    EXPECT_EQ(again.get(QStringLiteral("CounterApp"), QStringLiteral("Counts"), QStringLiteral("NumTimes"), 0),
              QStringLiteral("7"));
}

TEST_F(SettingsStoreTest, AHandEditedListStaysOneText) {
    // Nothing has been saved yet, so the folder is made here; the file cannot be opened for
    // writing without it.
    QDir().mkpath(temp.filePath(QStringLiteral("Zakrutnik")));
    QFile file(store.fileOf(QStringLiteral("Zakrutnik")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Nastavenia]\nFontSize=9,75\nMod=abc\n");
    file.close();
    EXPECT_EQ(store.get(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("FontSize")),
              QStringLiteral("9,75"));
    EXPECT_EQ(SettingsStore::toInt16(store.get(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Mod"))),
              std::nullopt);
}

TEST(SettingsConversions, ReadInTheSystemNumberFormat) {
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    // In the Slovak locale the comma is the decimal sign and the value is rounded: "9,75" gives
    // 10, "8,25" gives 8, and "9.75" is refused.
    EXPECT_EQ(SettingsStore::toInt16(QStringLiteral("9,75")), std::optional<std::int16_t>(10));
    EXPECT_EQ(SettingsStore::toInt16(QStringLiteral("8,25")), std::optional<std::int16_t>(8));
    EXPECT_EQ(SettingsStore::toInt16(QStringLiteral("9.75")), std::nullopt);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(SettingsStore::toInt16(QStringLiteral("9.75")), std::optional<std::int16_t>(10));
    // 40000 is above the int16 limit of 32767, so only toInt32 takes it.
    EXPECT_EQ(SettingsStore::toInt16(QStringLiteral("40000")), std::nullopt);
    EXPECT_EQ(SettingsStore::toInt32(QStringLiteral("40000")), std::optional<std::int32_t>(40000));
    EXPECT_EQ(SettingsStore::toBool(QStringLiteral("True")), std::optional<bool>(true));
    EXPECT_EQ(SettingsStore::toBool(QStringLiteral("False")), std::optional<bool>(false));
    EXPECT_EQ(SettingsStore::toBool(QStringLiteral("maybe")), std::nullopt);
    EXPECT_EQ(SettingsStore::fromBool(true), QStringLiteral("True"));
}

} // namespace
