/*
 * Checks the About dialog, opened through the main window's About menu action, against stored
 * settings, the skin and the fixture's scripted platform. AboutTest builds the form on first use,
 * writes the launch count into settings before each opening, and can point PATH at temporary
 * folders of dummy programs; TearDown restores the original PATH. The platform records opened
 * URLs, started programs and messages rather than acting on them. Each test opens the dialog,
 * drives clicks, mouse moves or timer ticks, and compares labels, colours and those records.
 */
#include "DialogsFixture.h"

#include "window/BackgroundWidget.h"
#include "dialogs/About.h"
#include "dialogs/TitleReveal.h"
#include "files/LastFileLine.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

class AboutTest : public DialogsFixture {
protected:
    About &openAbout() {
        // The form is made only if none exists yet, so a test can store settings first and call
        // makeForm itself.
        if (!app) makeForm();
        return open(form->menus.mnuAbout, &DialogCommands::about);
    }
    void closeAbout() {
        // Closes the open dialog if there is one, then deletes closed windows, so the next
        // openAbout starts from a new dialog.
        if (About *w = dialogs().about()) w->close();
        deleteClosedWindows();
    }
    void storeCount(const QString &value) {
        settings().save(QStringLiteral("CounterApp"), QStringLiteral("Counts"), QStringLiteral("NumTimes"), value);
    }
    static std::uint32_t colorOf(const QWidget *w) { return textColor(w); }
    static QPoint centreOf(const QWidget *w) { return w->geometry().center(); }
    void moveTo(About &w, QPoint onBackground) { QTest::mouseMove(w.background, onBackground); }

    // A search path of folders holding stand-ins of the named programs
    // (never started: the platform only records them).
    void searchPath(const QStringList &programs) {
        // Each call makes a new numbered folder and replaces PATH with it alone. Programs from an
        // earlier call therefore drop out of the search.
        const QString dir = temp.filePath(QStringLiteral("bin-%1").arg(++m_binDirs));
        QDir().mkpath(dir);
        for (const QString &name : programs) {
            QFile f(dir + QLatin1Char('/') + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each file is a shell script that exits with 0 and is executable by its owner only.
            // That is enough for it to be found by a lookup on PATH.
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", dir.toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", m_path);
        DialogsFixture::TearDown();
    }

    // The original PATH is captured when the fixture is constructed, before any searchPath call
    // changes it, and TearDown puts it back.
    QByteArray m_path = qgetenv("PATH");
    int m_binDirs = 0;
};

TEST_F(AboutTest, TheLaunchCountAsStored) {
    makeForm();
    struct Case {
        const char *stored;
        const char *shown;
    };
    // Nothing stored, 0 and negative values show "first time". Positive numbers are shown as they
    // are. A non-number, an empty value and the eleven-digit value all show "neznámy". The absent
    // case works only because it comes first; every later case stores its own value over the
    // previous one.
    for (const Case &c : {Case{nullptr, "Spustené prvý krát"}, Case{"0", "Spustené prvý krát"},
                          Case{"-4", "Spustené prvý krát"}, Case{"1", "Počet spustení: 1"},
                          Case{"12345", "Počet spustení: 12345"}, Case{"abc", "Počet spustení: neznámy"},
                          Case{"", "Počet spustení: neznámy"}, Case{"99999999999", "Počet spustení: neznámy"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        if (c.stored) storeCount(QString::fromUtf8(c.stored));
        EXPECT_EQ(openAbout().Label12->text(), QString::fromUtf8(c.shown));
        closeAbout();
    }
}

TEST_F(AboutTest, VersionProgramSizeAndTheBuildNotes) {
    About &w = openAbout();
    EXPECT_EQ(w.Label9->text(), QStringLiteral("1.65"));
    // The expected size comes from the running test executable itself, turned into kilobytes by
    // the same kilobytes() helper and followed by " kB".
    const qint64 size = QFileInfo(QCoreApplication::applicationFilePath()).size();
    ASSERT_GT(size, 0);
    EXPECT_EQ(w.Label11->text(), kilobytes(size) + QStringLiteral(" kB"));
    // The double space before "pod" is part of the expected label text.
    EXPECT_TRUE(w.Label4->text().startsWith(QStringLiteral("Program bol skompilovaný  pod Linuxom (")));
    EXPECT_TRUE(w.Label4->text().endsWith(QStringLiteral(", Qt " QT_VERSION_STR ").")));
    EXPECT_FALSE(w.Label4->text().contains(QStringLiteral("Windows")));
    EXPECT_FALSE(w.Label5->text().contains(QStringLiteral("Windows")));
}

TEST_F(AboutTest, TheLinkUnderTheMouseIsHighlightedUntilTheMouseReachesTheBackgroundOrTheOtherLink) {
    preset(QStringLiteral("Akt_skin"), QStringLiteral("2"), QStringLiteral("Skin"));
    About &w = openAbout();
    const SkinColors &c = skinState().colors();
    ASSERT_NE(c.farba_linku1, c.farba_linku2);
    // Bare background: right of the web link, which is as wide as its text.
    const QPoint background(w.Label2->geometry().right() + 12, w.Label2->geometry().center().y());
    ASSERT_EQ(w.background->childAt(background), nullptr);
    struct Step {
        QPoint at;
        std::uint32_t web, mail;
    };
    // Hovering a link gives it farba_linku2 and leaves the other link at farba_linku1. Moving to
    // another control keeps the last highlight; only bare background resets both links to
    // farba_linku1.
    const Step steps[] = {
        {centreOf(w.Label2), c.farba_linku2, c.farba_linku1},
        {centreOf(w.Label3), c.farba_linku1, c.farba_linku2}, // straight from one link to the other
        {centreOf(w.Label1), c.farba_linku1, c.farba_linku2}, // another control changes nothing
        {centreOf(w.cmdOK), c.farba_linku1, c.farba_linku2},
        {background, c.farba_linku1, c.farba_linku1},
        {centreOf(w.Label2), c.farba_linku2, c.farba_linku1},
        {centreOf(w.Label9), c.farba_linku2, c.farba_linku1},
        {background, c.farba_linku1, c.farba_linku1},
    };
    EXPECT_EQ(colorOf(w.Label2), c.farba_linku1);
    EXPECT_EQ(colorOf(w.Label3), c.farba_linku1);
    int n = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(n++);
        moveTo(w, s.at);
        EXPECT_EQ(colorOf(w.Label2), s.web);
        EXPECT_EQ(colorOf(w.Label3), s.mail);
    }
}

TEST_F(AboutTest, TheLinksOpenTheHelpPageAndANewMessageThroughTheDesktop) {
    About &w = openAbout();
    QTest::mouseClick(w.Label2, Qt::LeftButton);
    QTest::mouseClick(w.Label3, Qt::LeftButton);
    // Two clicks give exactly two URLs: the help page as a local-file URL, then a mailto whose
    // subject carries the version. Neither click starts a program.
    ASSERT_EQ(platform.openedUrls.size(), 2u);
    EXPECT_EQ(platform.openedUrls[0], QUrl::fromLocalFile(paths.helpPage));
    EXPECT_EQ(platform.openedUrls[1].toString(QUrl::FullyEncoded), QStringLiteral("mailto:?subject=Zakrutnik%201.65"));
    EXPECT_TRUE(platform.startedPrograms.empty());
    EXPECT_EQ(w.Label2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(w.Label2->font().underline());
}

TEST_F(AboutTest, SystemInfoStartsTheFirstProgramFoundOrSaysItIsNotAvailable) {
    About &w = openAbout();
    // All three programs are in the one folder, yet gnome-system-monitor is expected. The dialog's
    // own order of candidates, not the folder listing, decides which one is started.
    searchPath({QStringLiteral("lxtask"), QStringLiteral("gnome-system-monitor"), QStringLiteral("ksysguard")});
    const QString dir = QString::fromLocal8Bit(qgetenv("PATH"));
    QTest::mouseClick(w.cmdSysInfo, Qt::LeftButton);
    ASSERT_EQ(platform.startedPrograms.size(), 1u);
    EXPECT_EQ(platform.startedPrograms[0], QStringList{dir + QStringLiteral("/gnome-system-monitor")});
    EXPECT_TRUE(platform.messages.empty());

    const ScriptedPlatform::Message notAvailable{QStringLiteral("Informácie o systéme nie sú teraz prístupné."),
                                                 MessageIcon::Information, QStringLiteral("Zakrutnik")};
    // Found but it would not start.
    platform.programsStart = false;
    w.cmdSysInfo_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, notAvailable.text);
    EXPECT_EQ(platform.messages[0].icon, notAvailable.icon);
    EXPECT_EQ(platform.messages[0].title, notAvailable.title);

    // None on the machine.
    platform.programsStart = true;
    searchPath({QStringLiteral("something-else")});
    w.cmdSysInfo_Click();
    // The count stays at 2 from the failed start: when no candidate is on PATH, nothing is started
    // and only the message is added.
    EXPECT_EQ(platform.startedPrograms.size(), 2u);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, notAvailable.text);
}

TEST_F(AboutTest, TheSkinsColoursTitleAndOk) {
    writeSkinPicture(5, QSize(27, 19), Qt::magenta);
    preset(QStringLiteral("Akt_skin"), QStringLiteral("5"), QStringLiteral("Skin"));
    About &w = openAbout();
    const SkinColors &c = skinState().colors();
    EXPECT_EQ(w.background->picture().size(), QSize(27, 19));
    // Plain text labels use farba_textu, the highlighted labels use farba_zvyraznenia, pictures
    // take farba_obrazku as their Window colour and buttons take farba_tlacitka as their Button
    // colour.
    for (const QWidget *l : {static_cast<QWidget *>(w.lblVersion), static_cast<QWidget *>(w.Label1), static_cast<QWidget *>(w.Label4),
                             static_cast<QWidget *>(w.Label5), static_cast<QWidget *>(w.Label9), static_cast<QWidget *>(w.Label11),
                             static_cast<QWidget *>(w.Label12)})
        EXPECT_EQ(colorOf(l), c.farba_textu) << l->objectName().toStdString();
    for (const QLabel *l : {w.Label6, w.Label7, w.Label8, w.Label10})
        EXPECT_EQ(colorOf(l), c.farba_zvyraznenia) << l->objectName().toStdString();
    for (const QLabel *p : {w.picIcon, w.Picture1})
        EXPECT_EQ(numberFromColor(p->palette().color(QPalette::Window)), c.farba_obrazku);
    for (const QPushButton *b : {w.cmdOK, w.cmdSysInfo})
        EXPECT_EQ(numberFromColor(b->palette().color(QPalette::Button)), c.farba_tlacitka);
    EXPECT_EQ(colorOf(w.Line1_1), c.farba_line1);
    EXPECT_EQ(colorOf(w.Line1_0), c.farba_line2);

    EXPECT_EQ(w.Timer1->nazov(), QStringLiteral("O programe"));
    // The title starts empty and shows in full after the eleven ticks below (i from 0 to 10).
    EXPECT_EQ(w.windowTitle(), QString());
    for (int i = 0; i <= 10; ++i) w.Timer1->tick();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("O programe"));

    // A QPointer becomes null once the dialog is deleted. It proves that OK both closes the dialog
    // and lets it be deleted.
    QPointer<About> open = &w;
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    deleteClosedWindows();
    EXPECT_TRUE(open.isNull());
}

} // namespace
