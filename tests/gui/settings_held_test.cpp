// Held writes: start-up applies its options and writes the settings files
// once at the end.

#include "app/SettingsStore.h"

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

} // namespace
