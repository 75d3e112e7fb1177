/*
 * Tests the licence window and the F1 help. LicenceTest opens the licence window through its menu
 * item and command. It checks that OK keeps the focus, that the title is revealed one tick at a
 * time, the notice text, the window's size and its skin colours. HelpTest moves the working
 * directory into a temporary "work" folder, so whether a compiled Nápoveda.chm is found there is
 * up to each test, and it restores the old directory afterwards. The fake platform records every
 * URL it is asked to open and every message shown, and its urlsOpen flag decides whether an
 * opening succeeds.
 */
#include "DialogsFixture.h"

#include "window/BackgroundWidget.h"
#include "dialogs/LicenceWindow.h"
#include "dialogs/TitleReveal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

class LicenceTest : public DialogsFixture {
protected:
    LicenceWindow &openLicence() {
        // Builds the main form only if none exists yet, then opens the window as the menu would.
        if (!app) makeForm();
        return open(form->menus.mnuLicencia, &DialogCommands::licencia);
    }
};

TEST_F(LicenceTest, TheFocusStaysOnOkWhateverIsClicked) {
    LicenceWindow &w = openLicence();
    w.activateWindow();
    w.titleReveal->tick(); // the first tick gives OK the focus
    EXPECT_EQ(w.focusWidget(), w.okButton);

    // Point (20, 10) lies inside the notice's viewport, so the click lands on the text itself.
    QTest::mouseClick(w.noticeBox->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(w.focusWidget(), w.okButton);
    QTest::mouseDClick(w.noticeBox->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(w.focusWidget(), w.okButton);
    // Even asking for focus directly, as Tab would, leaves it on OK.
    w.noticeBox->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.focusWidget(), w.okButton);
    QTest::keyClick(&w, Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.okButton);

    // Enter presses OK, which closes the window.
    QPointer<LicenceWindow> open = &w;
    QTest::keyClick(w.okButton, Qt::Key_Return);
    // The window is deleted only when deleteClosedWindows runs, so the QPointer shows that Return
    // closed it and it was then deleted.
    deleteClosedWindows();
    EXPECT_TRUE(open.isNull());
}

TEST_F(LicenceTest, TheTitleIsRevealedAndTheNoticeIsTheShippedOne) {
    LicenceWindow &w = openLicence();
    EXPECT_TRUE(w.titleReveal->isActive());
    EXPECT_EQ(w.windowTitle(), QString());
    const QString title = QStringLiteral("Licencia");
    // Nine ticks for the eight letters of "Licencia": the first tick shows the empty left(0), and
    // each later tick adds one letter. The tenth tick, after the loop, ends the reveal.
    for (int shown = 0; shown <= title.size(); ++shown) {
        w.titleReveal->tick();
        ASSERT_EQ(w.windowTitle(), title.left(shown));
    }
    w.titleReveal->tick();
    EXPECT_FALSE(w.titleReveal->isActive());

    // The notice names the file that holds the licence's full text.
    EXPECT_EQ(w.noticeBox->toPlainText(),
              QStringLiteral("Zakrutnik je slobodný softvér pod licenciou MIT. Smieš ho bezplatne používať, kopírovať, "
                             "upravovať a šíriť, ak ku každej kópii priložíš oznámenie o autorských právach a text "
                             "licencie. Program sa poskytuje „tak, ako je“, bez akejkoľvek záruky. Úplné znenie "
                             "licencie je v súbore ") +
                  paths.licenceFile + QStringLiteral("."));
    // Read-only, so the notice shows the licence and cannot be edited.
    EXPECT_TRUE(w.noticeBox->isReadOnly());
    EXPECT_EQ(w.headingLabel->text(), title);
    // The & marks O as OK's mnemonic.
    EXPECT_EQ(w.okButton->text(), QStringLiteral("&OK"));
    // 4080 x 2760 twips at 96 dots per inch.
    EXPECT_EQ(w.background->size(), QSize(272, 184));
}

TEST_F(LicenceTest, SkinColours) {
    // Stores skin 7 before the window opens, so the window is built with that skin's colours,
    // which are then compared with skinState's.
    preset(QStringLiteral("Akt_skin"), QStringLiteral("7"), QStringLiteral("Skin"));
    LicenceWindow &w = openLicence();
    const SkinColors &c = skinState().colors();
    EXPECT_EQ(textColor(w.headingLabel), c.farba_nadpisu);
    EXPECT_EQ(numberFromColor(w.okButton->palette().color(QPalette::Button)), c.farba_tlacitka);
    EXPECT_EQ(numberFromColor(w.noticeBox->palette().color(QPalette::Base)), c.farba_textboxu);
    EXPECT_EQ(numberFromColor(w.noticeBox->palette().color(QPalette::Text)), c.farba_textu_textboxu);
    // With skin 7 the background carries a picture, not just a colour.
    EXPECT_FALSE(w.background->picture().isNull());
}

// F1: the compiled help file from the working directory when one is there,
// else the program's help page (beside a built program, among an installed
// one's documents).
class HelpTest : public DialogsFixture {
protected:
    // The old working directory is saved before the change so TearDown can return to it; a failed
    // setCurrent stops the test.
    void SetUp() override {
        DialogsFixture::SetUp();
        m_cwd = QDir::currentPath();
        work = temp.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        ASSERT_TRUE(QDir::setCurrent(work));
    }
    void TearDown() override {
        // Restored before the base TearDown, so later tests do not run inside this test's work
        // folder.
        QDir::setCurrent(m_cwd);
        DialogsFixture::TearDown();
    }
    // Only the file's presence matters to the help lookup, so one byte is enough.
    static void touch(const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The compiled file is looked for in the working directory, which SetUp made the work folder.
    QUrl chm() const { return QUrl::fromLocalFile(work + QStringLiteral("/Nápoveda.chm")); }
    QUrl page() const { return QUrl::fromLocalFile(paths.helpPage); }

    QString work;
    QString m_cwd;
};

// The order matters: with no file nothing opens and nothing is said; the page alone opens the
// page; once the compiled file is there it wins, on every press.
TEST_F(HelpTest, F1OpensWhatItFindsEachTimeAndNothingWithoutEither) {
    makeForm();
    activateForm();

    QTest::keyClick(form, Qt::Key_F1); // neither
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(platform.messages.empty());

    touch(paths.helpPage);
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_EQ(platform.openedUrls, std::vector<QUrl>{page()});

    touch(work + QStringLiteral("/Nápoveda.chm"));
    QTest::keyClick(form, Qt::Key_F1);
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_EQ(platform.openedUrls, (std::vector<QUrl>{page(), chm(), chm()}));

    // Nothing opens the compiled file: the page does it.
    platform.openedUrls.clear();
    // With no viewer, opening the compiled file fails, so the page is tried next, and when that
    // fails too exactly one message is shown.
    platform.urlsOpen = false;
    form->menus.mnuHelp->trigger();
    EXPECT_EQ(platform.openedUrls, (std::vector<QUrl>{chm(), page()}));
    EXPECT_EQ(platform.messages.size(), 1u);
}

// A help file that is there but that no program can show gets one message
// that says so; with no help file at all F1 stays quiet, as it always has.
TEST_F(HelpTest, F1WithoutAViewerSaysSoOnceWhenThereIsAHelpFile) {
    struct Case {
        const char *name;
        bool compiledFile, page, viewer;
        bool message;
    };
    // A message is expected only when no viewer exists and at least one help file does; with a
    // viewer, or with no file at all, nothing is said.
    const Case cases[] = {
        {"no viewer, the page only", false, true, false, true},
        {"no viewer, the compiled file only", true, false, false, true},
        {"no viewer, both", true, true, false, true},
        {"no viewer, no help file", false, false, false, false},
        {"a viewer, the page only", false, true, true, false},
        {"a viewer, both", true, true, true, false},
    };
    // One form serves every case; each case sets the files and the viewer afresh.
    makeForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, so a file made for one case does not carry over into the
        // next.
        QFile::remove(work + QStringLiteral("/Nápoveda.chm"));
        QFile::remove(paths.helpPage);
        if (c.compiledFile) touch(work + QStringLiteral("/Nápoveda.chm"));
        if (c.page) touch(paths.helpPage);
        platform.urlsOpen = c.viewer;
        platform.messages.clear();

        form->menus.mnuHelp->trigger();
        if (!c.message) {
            EXPECT_TRUE(platform.messages.empty());
            continue;
        }
        // Exactly one message, so a failed page after a failed compiled file does not report
        // twice.
        ASSERT_EQ(platform.messages.size(), 1u);
        const auto &m = platform.messages.front();
        EXPECT_EQ(m.text, QStringLiteral("Nenašiel sa program, ktorý by otvoril stránku nápovedy. "
                                         "Nainštaluj webový prehliadač a balík xdg-utils."));
        EXPECT_EQ(m.icon, MessageIcon::Warning);
        EXPECT_EQ(m.title, QStringLiteral("Nápoveda"));
    }
}

} // namespace
