// The information window (F4) and the last-file line's click.

#include "FilesFixture.h"

#include "window/BackgroundWidget.h"
#include "window/Colors.h"
#include "appearance/SkinState.h"
#include "dialogs/TitleReveal.h"
#include "files/InfoWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixture for the information window: it finds the window by its object name "info" among the
// form's children, so a test can tell whether one is open and whether a second one was made.
class InfoTest : public FilesFixture {
protected:
    // Null when no child named "info" exists, which closeInfo uses to prove the window is gone.
    InfoWindow *window() const { return form->findChild<InfoWindow *>(QStringLiteral("info")); }
    // Clicks the menu item, then looks the window up again, so a click while one is open hands
    // back that same window.
    InfoWindow &openInfo() {
        form->click(m().mnuInfo);
        InfoWindow *w = window();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Closing deletes the window once the events are served.
    void closeInfo() {
        window()->okButton->click();
        // Delivering the deferred deletes queued by the OK click is what destroys the window;
        // without this step window() would still find it and the assertion below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(window(), nullptr);
    }
    // Declaring text here hides the fixture's text() of the box, so in these tests text always
    // takes a label.
    static QString text(const QLabel *label) { return label->text(); }
};

TEST_F(InfoTest, AFreshStartShowsTheFixedTextsAndNoSizes) {
    InfoWindow &w = openInfo();
    const std::pair<QLabel *, const char *> captions[] = {
        {w.headingLabel, "Informácie"},
        {w.programFolderCaption, "Cesta k aplikácii:"},
        {w.lastOpenedCaption, "Cesta k poslenému otvorenému súboru:"},
        {w.lastAddedCaption, "Cesta k poslednému pridanému súboru:"},
        {w.lastSavedCaption, "Cesta k poslednému uloženému súboru:"},
        {w.startedCaption, "Program zapnutý:"},
        {w.timeCaption, "Čas:"},
        {w.dateCaption, "Dátum:"},
        {w.lastOpenedLabel, "Nijaký súbor nebol ešte otvorený"},
        {w.lastAddedLabel, "Žiadny text nebol ešte pridaný"},
        {w.lastSavedLabel, "Ešte si text neukladal, takže je ten pravý čas na jeho uloženie"},
        {w.lastOpenedSizeLabel, "Veľkosť: 0 KB"},
        {w.lastAddedSizeLabel, "Veľkosť: 0 KB"},
        {w.lastSavedSizeLabel, "Veľkosť: 0 KB"},
    };
    // The label's object name goes into each failure message, so a wrong caption names its label.
    for (const auto &[label, caption] : captions)
        EXPECT_EQ(text(label), QString::fromUtf8(caption)) << label->objectName().toStdString();
    EXPECT_EQ(text(w.programFolderLabel), paths.programDir);
    EXPECT_EQ(text(w.startedLabel), InfoWindow::timeText(session().startTime()));
    EXPECT_EQ(w.okButton->text(), QStringLiteral("OK"));
    EXPECT_FALSE(w.isModal());
    // The heading in the skin's title colour, the title revealed letter by letter.
    EXPECT_EQ(w.headingLabel->palette().color(QPalette::WindowText), colorFromNumber(skinState().colors().farba_nadpisu));
    EXPECT_EQ(w.lastOpenedLabel->palette().color(QPalette::WindowText), colorFromNumber(skinState().colors().farba_textu));
    EXPECT_FALSE(w.background->picture().isNull());
    EXPECT_EQ(w.windowTitle(), QString());
    // Eleven ticks, n from 0 to 10, carry the title from empty to the whole ten-letter
    // "Informácie".
    for (int n = 0; n <= 10; ++n) w.titleReveal->tick();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informácie"));
}

TEST_F(InfoTest, OpenedAddedAndSavedFilesShowWithTheirSizes) {
    const QString opened = doc("opened.txt");
    writeFile(opened, std::string(3000, 'o'));
    open(opened);
    InfoWindow &w = openInfo();
    EXPECT_EQ(text(w.lastOpenedLabel), opened);
    // Sizes are whole kB: 3000 bytes show as 3 kB and the 100-byte added file as 0 kB, while a
    // slot with no file keeps "0 KB" with a capital K.
    EXPECT_EQ(text(w.lastOpenedSizeLabel), QStringLiteral("Veľkosť: 3 kB"));
    EXPECT_EQ(text(w.lastAddedLabel), QStringLiteral("Žiadny text nebol ešte pridaný"));
    EXPECT_EQ(text(w.lastAddedSizeLabel), QStringLiteral("Veľkosť: 0 KB"));
    EXPECT_EQ(text(w.lastSavedSizeLabel), QStringLiteral("Veľkosť: 0 KB"));
    closeInfo();

    const QString added = doc("added.txt");
    writeFile(added, std::string(100, 'a'));
    add(added);
    saveAs(doc("saved.txt"));
    InfoWindow &again = openInfo();
    EXPECT_EQ(text(again.lastAddedLabel), added);
    EXPECT_EQ(text(again.lastAddedSizeLabel), QStringLiteral("Veľkosť: 0 kB"));
    EXPECT_EQ(text(again.lastSavedLabel), doc("saved.txt"));
    EXPECT_EQ(text(again.lastSavedSizeLabel), QStringLiteral("Veľkosť: 3 kB")); // 3000 + 2 + 100 + 2 bytes
}

// A window already open is raised, not refilled: its labels keep what they showed when it was
// made, and only the window opened after closing shows the newly opened file.
TEST_F(InfoTest, ReopeningWhileOpenOnlyRaisesTheWindow) {
    InfoWindow &first = openInfo();
    const QString opened = doc("opened.txt");
    writeFile(opened, "abc");
    open(opened);
    form->click(m().mnuInfo);
    EXPECT_EQ(window(), &first);
    EXPECT_EQ(form->findChildren<InfoWindow *>().size(), 1);
    EXPECT_EQ(text(first.lastOpenedLabel), QStringLiteral("Nijaký súbor nebol ešte otvorený"));
    closeInfo();
    EXPECT_EQ(text(openInfo().lastOpenedLabel), opened);
}

TEST_F(InfoTest, AFileThatCannotBeMeasuredShowsAQuestionMark) {
    const QString opened = doc("opened.txt");
    writeFile(opened, "abc");
    open(opened);
    // With the file gone, the window still shows its path, but its size cannot be read and appears
    // as "?"; the other slots stay at "0 KB".
    QFile::remove(opened);
    InfoWindow &w = openInfo();
    EXPECT_EQ(text(w.lastOpenedLabel), opened);
    EXPECT_EQ(text(w.lastOpenedSizeLabel), QStringLiteral("Veľkosť: ?"));
    EXPECT_EQ(text(w.lastAddedSizeLabel), QStringLiteral("Veľkosť: 0 KB"));
}

TEST_F(InfoTest, TheClockMovesAndTheStartTimeStays) {
    // A fixed start time lets the started label be checked; either "02:03" or "2:03" is accepted,
    // since the shown code does not fix the format's padding.
    session().setStartTime(QTime(1, 2, 3));
    InfoWindow &w = openInfo();
    const QString started = text(w.startedLabel);
    EXPECT_EQ(started, InfoWindow::timeText(QTime(1, 2, 3)));
    EXPECT_TRUE(started.contains(QStringLiteral("02:03")) || started.contains(QStringLiteral("2:03")));
    EXPECT_EQ(w.clock->interval(), 1000);
    EXPECT_TRUE(w.clock->isActive());
    // The timer drives the clock: a quicker tick for the test.
    w.timeLabel->clear();
    w.dateLabel->clear();
    w.clock->setInterval(5);
    // Waited for, not slept: a loaded machine may run the timer late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text(w.timeLabel).isEmpty() && !text(w.dateLabel).isEmpty(); }));
    // The tick may have come just before the second changed.
    const QTime now = QTime::currentTime();
    const QString shown = text(w.timeLabel);
    EXPECT_TRUE(shown == InfoWindow::timeText(now) || shown == InfoWindow::timeText(now.addSecs(-1))) << shown.toStdString();
    EXPECT_EQ(text(w.startedLabel), started);
    // Seconds are shown, so the clock moves every second.
    EXPECT_NE(InfoWindow::timeText(QTime(10, 0, 0)), InfoWindow::timeText(QTime(10, 0, 1)));
}

// F4 sent to the text box opens the window; the last-file line's click first says that no file was
// handled yet, then, after an open, shows the file's line even for a 124-character name of 120
// letters and ".txt".
TEST_F(InfoTest, F4OpensTheWindowAndTheLastFileLineShowsItsWholeCaption) {
    showActive();
    QTest::keyClick(form->textBox, Qt::Key_F4);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    closeInfo();

    forget();
    QTest::mouseClick(form->lastFileLine, Qt::LeftButton);
    expectLastMessage("Posledný súbor: so žiadnym súborom sa zatiaľ nemanipulovalo", MessageIcon::Information,
                      "Cesta k poslednému manipulovanému súboru");
    const QString path = doc(std::string(120, 'd').append(".txt").c_str());
    writeFile(path, "abc");
    open(path);
    forget();
    QTest::mouseClick(form->lastFileLine, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, lineFor(path, 0));
}

} // namespace
