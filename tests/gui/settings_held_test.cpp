// Held writes: start-up applies its options and writes the settings files
// once at the end, and only with values that the files do not hold yet.

#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SettingsHeldWrites, ReadersSeeTheValuesAtOnceAndTheFilesGetThemWhenTheLastHoldEnds) {
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    const QString file = store.fileOf(QStringLiteral("Zakrutnik"));
    {
        const SettingsStore::HeldWrites outer(store);
        {
            const SettingsStore::HeldWrites inner(store);
            store.save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Mod"), QStringLiteral("1"));
        }
        store.save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Asci"), QStringLiteral("0"));
        EXPECT_EQ(store.get(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Mod")), QStringLiteral("1"));
        EXPECT_FALSE(fileBytes(file).contains("Mod=1")) << "written while held";
    }
    const QByteArray written = fileBytes(file);
    EXPECT_TRUE(written.contains("Mod=1"));
    EXPECT_TRUE(written.contains("Asci=0"));

    // Without a hold every save is in the file at once.
    store.save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Text"), QStringLiteral("1"));
    EXPECT_TRUE(fileBytes(file).contains("Text=1"));
}

TEST(SettingsHeldWrites, AValueTheFileHoldsAlreadyLeavesTheFileAlone) {
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    const QString file = store.fileOf(QStringLiteral("Zakrutnik"));
    // Written by hand: a rewrite by the store would not keep this layout.
    const QByteArray byHand = "[Nastavenia]\nMod = 1\nAsci=0\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byHand);
    }
    const auto save = [&](const char *key, const char *value) {
        store.save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QString::fromLatin1(key),
                   QString::fromLatin1(value));
    };
    {
        const SettingsStore::HeldWrites held(store);
        save("Mod", "1");
    }
    save("Asci", "0");
    EXPECT_EQ(fileBytes(file), byHand);
    // A different text is a change, even one that reads as the same number.
    save("Mod", "01");
    EXPECT_TRUE(fileBytes(file).contains("Mod=01"));
    save("Text", "1");
    EXPECT_TRUE(fileBytes(file).contains("Text=1"));
}

} // namespace
