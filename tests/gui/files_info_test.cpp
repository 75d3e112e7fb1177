// The information window (F4) and the last-file line's click.

#include "FilesFixture.h"

#include "app/BackgroundWidget.h"
#include "app/Colors.h"
#include "appearance/SkinState.h"
#include "dialogs/TitleReveal.h"
#include "files/info.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

class InfoTest : public FilesFixture {
protected:
    info *window() const { return form->findChild<info *>(QStringLiteral("info")); }
    info &openInfo() {
        form->click(m().mnuInfo);
        info *w = window();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Closing deletes the window once the events are served.
    void closeInfo() {
        window()->Command1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(window(), nullptr);
    }
    static QString text(const QLabel *label) { return label->text(); }
};

TEST_F(InfoTest, AFreshStartShowsTheFixedTextsAndNoSizes) {
    info &w = openInfo();
    const std::pair<QLabel *, const char *> captions[] = {
        {w.Label1, "Informácie"},
        {w.Label2, "Cesta k aplikácii:"},
        {w.Label4, "Cesta k poslenému otvorenému súboru:"},
        {w.Label6, "Cesta k poslednému pridanému súboru:"},
        {w.Label8, "Cesta k poslednému uloženému súboru:"},
        {w.Label14, "Program zapnutý:"},
        {w.Label10, "Čas:"},
        {w.Label12, "Dátum:"},
        {w.Label5, "Nijaký súbor nebol ešte otvorený"},
        {w.Label7, "Žiadny text nebol ešte pridaný"},
        {w.Label9, "Ešte si text neukladal, takže je ten pravý čas na jeho uloženie"},
        {w.Label16, "Veľkosť: 0 KB"},
        {w.Label17, "Veľkosť: 0 KB"},
        {w.Label18, "Veľkosť: 0 KB"},
    };
    for (const auto &[label, caption] : captions)
        EXPECT_EQ(text(label), QString::fromUtf8(caption)) << label->objectName().toStdString();
    EXPECT_EQ(text(w.Label3), paths.programDir);
    EXPECT_EQ(text(w.Label15), info::timeText(session().cas()));
    EXPECT_EQ(w.Command1->text(), QStringLiteral("OK"));
    EXPECT_FALSE(w.isModal());
    // The heading in the skin's title colour, the title revealed letter by letter.
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), colorFromNumber(skinState().colors().farba_nadpisu));
    EXPECT_EQ(w.Label5->palette().color(QPalette::WindowText), colorFromNumber(skinState().colors().farba_textu));
    EXPECT_FALSE(w.background->picture().isNull());
    EXPECT_EQ(w.windowTitle(), QString());
    for (int n = 0; n <= 10; ++n) w.Timer2->tick();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informácie"));
}

TEST_F(InfoTest, OpenedAddedAndSavedFilesShowWithTheirSizes) {
    const QString opened = doc("opened.txt");
    writeFile(opened, std::string(3000, 'o'));
    open(opened);
    info &w = openInfo();
    EXPECT_EQ(text(w.Label5), opened);
    EXPECT_EQ(text(w.Label16), QStringLiteral("Veľkosť: 3 kB"));
    EXPECT_EQ(text(w.Label7), QStringLiteral("Žiadny text nebol ešte pridaný"));
    EXPECT_EQ(text(w.Label17), QStringLiteral("Veľkosť: 0 KB"));
    EXPECT_EQ(text(w.Label18), QStringLiteral("Veľkosť: 0 KB"));
    closeInfo();

    const QString added = doc("added.txt");
    writeFile(added, std::string(100, 'a'));
    add(added);
    saveAs(doc("saved.txt"));
    info &again = openInfo();
    EXPECT_EQ(text(again.Label7), added);
    EXPECT_EQ(text(again.Label17), QStringLiteral("Veľkosť: 0 kB"));
    EXPECT_EQ(text(again.Label9), doc("saved.txt"));
    EXPECT_EQ(text(again.Label18), QStringLiteral("Veľkosť: 3 kB")); // 3000 + 2 + 100 + 2 bytes
}

TEST_F(InfoTest, ReopeningWhileOpenOnlyRaisesTheWindow) {
    info &first = openInfo();
    const QString opened = doc("opened.txt");
    writeFile(opened, "abc");
    open(opened);
    form->click(m().mnuInfo);
    EXPECT_EQ(window(), &first);
    EXPECT_EQ(form->findChildren<info *>().size(), 1);
    EXPECT_EQ(text(first.Label5), QStringLiteral("Nijaký súbor nebol ešte otvorený"));
    closeInfo();
    EXPECT_EQ(text(openInfo().Label5), opened);
}

TEST_F(InfoTest, AFileThatCannotBeMeasuredShowsAQuestionMark) {
    const QString opened = doc("opened.txt");
    writeFile(opened, "abc");
    open(opened);
    QFile::remove(opened);
    info &w = openInfo();
    EXPECT_EQ(text(w.Label5), opened);
    EXPECT_EQ(text(w.Label16), QStringLiteral("Veľkosť: ?"));
    EXPECT_EQ(text(w.Label17), QStringLiteral("Veľkosť: 0 KB"));
}

TEST_F(InfoTest, TheClockMovesAndTheStartTimeStays) {
    session().setCas(QTime(1, 2, 3));
    info &w = openInfo();
    const QString started = text(w.Label15);
    EXPECT_EQ(started, info::timeText(QTime(1, 2, 3)));
    EXPECT_TRUE(started.contains(QStringLiteral("02:03")) || started.contains(QStringLiteral("2:03")));
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_TRUE(w.Timer1->isActive());
    // The timer drives the clock: a quicker tick for the test.
    w.Label11->clear();
    w.Label13->clear();
    w.Timer1->setInterval(5);
    QTest::qWait(30);
    EXPECT_EQ(text(w.Label11), info::timeText(QTime::currentTime()));
    EXPECT_FALSE(text(w.Label13).isEmpty());
    EXPECT_EQ(text(w.Label15), started);
    // Seconds are shown, so the clock moves every second.
    EXPECT_NE(info::timeText(QTime(10, 0, 0)), info::timeText(QTime(10, 0, 1)));
}

TEST_F(InfoTest, F4OpensTheWindowAndTheLastFileLineShowsItsWholeCaption) {
    showActive();
    QTest::keyClick(form->txtNote, Qt::Key_F4);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    closeInfo();

    forget();
    QTest::mouseClick(form->Label2, Qt::LeftButton);
    expectLastMessage("Posledný súbor: so žiadnym súborom sa zatiaľ nemanipulovalo", MessageIcon::Information,
                      "Cesta k poslednému manipulovanému súboru");
    const QString path = doc(std::string(120, 'd').append(".txt").c_str());
    writeFile(path, "abc");
    open(path);
    forget();
    QTest::mouseClick(form->Label2, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, lineFor(path, 0));
}

} // namespace
