// The settings files as they are on disk while the program runs: changed by
// a hand or another program, or something other than a regular file.

#include "DialogsFixture.h"

#include "dialogs/About.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace {

class SettingsOnDiskTest : public DialogsFixture {
protected:
    QString iniFile(const char *application) const {
        return paths.configDir + QLatin1Char('/') + QLatin1String(application) + QStringLiteral(".ini");
    }
    // The file rewritten behind the program's back, as an editor saves it
    // some seconds after the program last wrote it.
    void editOnDisk(const QString &file, const QByteArray &bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush()); // before the time is set, which a later write would change
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-30), QFileDevice::FileModificationTime));
    }
    QByteArray onDisk(const QString &file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString shownCount() {
        About &w = open(form->menus.mnuAbout, &DialogCommands::about);
        const QString shown = w.Label12->text();
        w.close();
        deleteClosedWindows();
        return shown;
    }
};

TEST_F(SettingsOnDiskTest, TheFileIsReadAsItIsNowNotAsItWasWhenTheProgramStarted) {
    makeForm();
    // The About window reads the launch counter at each opening.
    editOnDisk(iniFile("CounterApp"), "[Counts]\nNumTimes=5\n");
    EXPECT_EQ(shownCount(), QStringLiteral("Počet spustení: 5"));
    editOnDisk(iniFile("CounterApp"), "[Counts]\nNumTimes=8\n");
    EXPECT_EQ(shownCount(), QStringLiteral("Počet spustení: 8"));

    // Choosing the checked skin again writes its number whenever the file no
    // longer holds it, here after a hand changed it to another skin.
    form->click(form->menus.mnuSk[3]);
    ASSERT_TRUE(onDisk(iniFile("Zakrutnik")).contains("Akt_skin=3"));
    QByteArray edited = onDisk(iniFile("Zakrutnik"));
    edited.replace("Akt_skin=3", "Akt_skin=7");
    editOnDisk(iniFile("Zakrutnik"), edited);
    form->click(form->menus.mnuSk[3]);
    const QByteArray after = onDisk(iniFile("Zakrutnik"));
    EXPECT_TRUE(after.contains("Akt_skin=3")) << after.toStdString();
    EXPECT_TRUE(after.contains("Tipy=0")) << after.toStdString(); // the rest of the file is kept
}

// A FIFO where the settings file belongs would make every read wait for a
// writer that never comes. It is treated like a file that cannot be read:
// the window starts with the defaults, and the FIFO stays what it was.
TEST_F(SettingsOnDiskTest, AFifoInPlaceOfTheSettingsFileStartsWithTheDefaults) {
    const QString file = iniFile("Zakrutnik");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);

    makeForm();
    EXPECT_TRUE(form->menus.mnuSk[1]->isChecked());
    EXPECT_TRUE(form->menus.mnuMod1->isChecked());
    EXPECT_TRUE(form->menus.mnuASCII->isChecked());
    form->click(form->menus.mnuSk[4]); // a write is dropped, not waited for
    EXPECT_TRUE(form->menus.mnuSk[4]->isChecked());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    deleteClosedWindows();
}

} // namespace
