// The files the program reads besides the user's texts, each put in place by
// something that is no small regular file: a pipe, a link to a device or to
// a file of /proc that never ends, a file of gigabytes (sparse, so it costs
// nothing). Each is read with a limit and never waited for: where the
// program reads it on its own it goes on quietly with its defaults, where
// the user asked for it a message names the reason, and the file stays as
// it was.

#include "LookFixture.h"

#include "appearance/SkinPicture.h"
#include "settings/LookKeys.h"

#include <QAction>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Source { Fifo, DevZero, Pagemap, Huge };

struct SourceCase {
    Source source;
    const char *name;
    const char *reason; // what a message says about it
};
const SourceCase kSources[] = {
    {Source::Fifo, "a FIFO", "Nie je to obyčajný súbor"},
    {Source::DevZero, "a link to /dev/zero", "Nie je to obyčajný súbor"},
    {Source::Pagemap, "a link to /proc/self/pagemap", "Súbor je príliš veľký"},
    {Source::Huge, "a sparse file of 2 GB", "Súbor je príliš veľký"},
};

class ProgramFileLimitsTest : public LookFixture {
protected:
    // `path` becomes the source, in place of whatever was there.
    static void putInPlace(const QString &path, Source source) {
        QFile::remove(path);
        const QByteArray name = QFile::encodeName(path);
        switch (source) {
        case Source::Fifo: ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); break;
        case Source::DevZero: ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0); break;
        case Source::Pagemap: ASSERT_EQ(::symlink("/proc/self/pagemap", name.constData()), 0); break;
        case Source::Huge: {
            // It begins as a good file would: a reader that took the
            // beginning would show it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Skin]\nAkt_skin=5\n");
            ASSERT_TRUE(file.resize(qint64(2) << 30));
            break;
        }
        }
    }
    // What the path is on the disk: a changed one was written over.
    static std::string identity(const QString &path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "<gone>";
        return std::to_string(st.st_ino) + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_size) +
               " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    QString settingsFile() const { return paths.configDir + QStringLiteral("/Zakrutnik.ini"); }
};

TEST_F(ProgramFileLimitsTest, TheSettingsFileGivesTheDefaultsAndIsNeverWrittenOver) {
    for (const SourceCase &c : kSources) {
        SCOPED_TRACE(c.name);
        putInPlace(settingsFile(), c.source);
        const std::string before = identity(settingsFile());
        platform.messages.clear();

        MainWindow &f = makeForm();
        EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[1]}) << "the default skin";
        EXPECT_TRUE(f.menus.mnuMod1->isChecked());
        f.menus.mnuSk[4]->trigger(); // its store is dropped, not waited for
        EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[4]});
        EXPECT_EQ(settings().text(setting::Akt_skin), QStringLiteral("1"));
        EXPECT_TRUE(platform.messages.empty()) << platform.messageTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(identity(settingsFile()), before);
        app.reset();
        deleteClosedWindows();
        QFile::remove(settingsFile());
    }
}

TEST_F(ProgramFileLimitsTest, ASkinPictureIsPassedOverAtStartAndRefusedWithItsReasonWhenChosen) {
    for (const SourceCase &c : kSources) {
        SCOPED_TRACE(c.name);
        writeProgramFiles();
        const QString picture = paths.programFile(QStringLiteral("Skin4.skn"));
        putInPlace(picture, c.source);
        EXPECT_EQ(SkinPicture::load(picture).reason, QString::fromUtf8(c.reason));

        // Chosen from the menu: the previous skin stays, and the user is told why.
        platform.messages.clear();
        MainWindow &f = makeForm();
        f.menus.mnuSk[2]->trigger();
        f.menus.mnuSk[4]->trigger();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Súbor Skin4.skn sa nepodarilo načítať (") +
                                                 QString::fromUtf8(c.reason) +
                                                 QStringLiteral("). Preto bude obnovený predchádzajúci skin."));
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Skin sa nenačítal"));
        EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[2]});
        EXPECT_EQ(skinState().skin(), QStringLiteral("/Skin2.skn"));
        EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QStringLiteral("2"));

        // The stored skin at start: the window opens without its picture and
        // without a word, as for any picture that cannot be read.
        store(QStringLiteral("Akt_skin"), QStringLiteral("4"), QStringLiteral("Skin"));
        app.reset();
        platform.messages.clear();
        makeForm();
        EXPECT_TRUE(platform.messages.empty()) << platform.messageTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(skinState().picture().isNull());
        app.reset();
        deleteClosedWindows();
        QFile::remove(picture);
        preset(QStringLiteral("Akt_skin"), QStringLiteral("1"), QStringLiteral("Skin"));
    }
}

TEST_F(ProgramFileLimitsTest, TheTipsFileIsRefusedWithItsReason) {
    for (const SourceCase &c : kSources) {
        SCOPED_TRACE(c.name);
        const QString tips = paths.programFile(QStringLiteral("Tipy.dat"));
        putInPlace(tips, c.source);
        platform.messages.clear();
        MainWindow &f = makeForm();
        f.menus.mnuTipy->trigger();
        TipsWindow *w = tipsWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Súbor s tipmi (Tipy.dat) sa nepodarilo prečítať: ") + tips +
                                                 QStringLiteral(" (") + QString::fromUtf8(c.reason) +
                                                 QLatin1Char(')'));
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Súbor nebol prečítaný"));
        EXPECT_FALSE(w->cmdNextTip->isEnabled());
        EXPECT_EQ(w->lblTipText->text(), QString());
        w->close();
        app.reset();
        deleteClosedWindows();
        QFile::remove(tips);
    }
}

} // namespace
