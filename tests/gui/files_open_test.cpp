// Open (Ctrl+O) and Add (Ctrl+R): Windows files taken byte for byte, one
// final CR LF dropped; Linux line ends shown as lines; the size bound, the
// recorded paths and every way they fail.

#include "FilesFixture.h"

#include "files/MainFileDialog.h"
#include "platform/QtPlatform.h"

#include <QLocale>

namespace {

// Adds nothing to FilesFixture; the tests below get their own suite name and use the fixture's
// setup as it is.
class OpenTest : public FilesFixture {};

// One row of the table below: `add` picks Add instead of Open, and `before`, `file` and `after`
// are raw bytes, so each CR, LF and CR LF is checked exactly.
struct Case {
    const char *name;
    bool add;
    std::string before; // the text box before the command
    std::string file;
    std::string after; // the text box after it
};

// Each row writes its bytes, runs the command, then checks the box, the session's copy, that no
// message came and the recorded path. From the rows: "a\r\n\r\n" loses only its last CR LF;
// "a\nb\nc" has no CR LF, so its LFs become CR LF; "a\r\nb\n" has one, so even its final LF stays.
// Add gives the old box, a CR LF, then the trimmed file, so an empty box still starts with CR LF.
TEST_F(OpenTest, FilesComeInByteForByteWithOneFinalLineEndDropped) {
    // 32766 bytes of text plus the CR LF make 32768, the largest file the bound lets in; with the
    // CR LF dropped the text just fits the box.
    const std::string full(32766, 'x');
    const Case cases[] = {
        {"32768 bytes ending in CR LF", false, "old", full + "\r\n", full},
        {"CR LF CR LF at the end", false, "old", "a\r\n\r\n", "a\r\n"},
        {"LF at the end: a Linux line end, dropped", false, "old", "a\n", "a"},
        {"LF-only lines shown as lines", false, "old", "a\nb\nc", "a\r\nb\r\nc"},
        {"a LF kept beside CR LF", false, "old", "a\r\nb\n", "a\r\nb\n"},
        {"a lone CR kept", false, "old", "a\rb\r\n", "a\rb"},
        {"a lone CR LF", false, "old", "\r\n", ""},
        {"an empty file", false, "old", "", ""},
        {"every code 0-255", false, "old", everyCode(), everyCode()},
        {"every code 0-255 added", true, "old", everyCode(), "old\r\n" + everyCode()},
        {"added to an empty box", true, "", "a\r\nb\r\n", "\r\na\r\nb"},
        {"an empty file added", true, "old", "", "old\r\n"},
        {"LF-only lines added", true, "old", "a\nb\n", "old\r\na\r\nb"},
    };
    for (const Case &c : cases) {
        setText(c.before);
        const QString path = doc("case.txt");
        writeFile(path, c.file);
        forget();
        // A file with NUL bytes is asked about first; "Áno" takes it byte for byte.
        const bool binary = c.file.find('\0') != std::string::npos;
        // Cleared so the question count checked below covers this row alone; a yes answer is
        // queued only for the rows that hold a NUL byte and so expect the question.
        platform.questions.clear();
        if (binary) platform.yesNoAnswers.push_back(true);
        c.add ? add(path) : open(path);
        EXPECT_EQ(platform.questions.size(), binary ? 1u : 0u) << c.name;
        EXPECT_EQ(text(), c.after) << c.name;
        EXPECT_EQ(session().tex(), c.after) << c.name;
        EXPECT_TRUE(platform.messages.empty()) << c.name;
        EXPECT_EQ(c.add ? files().lastAdded() : files().lastOpened(), path) << c.name;
    }
}

// Add leaves the save target and lastOpened alone; Open records its path and clears the save
// target, while the earlier Add stays recorded beside it.
TEST_F(OpenTest, OpenForgetsTheSavePathAndAddKeepsIt) {
    const QString path = doc("a.txt");
    writeFile(path, "abc");
    files().setSaveTarget(doc("saved.txt"));
    add(path);
    EXPECT_EQ(files().saveTarget(), doc("saved.txt"));
    EXPECT_FALSE(files().lastOpened().has_value());
    open(path);
    EXPECT_EQ(files().saveTarget(), QString());
    EXPECT_EQ(files().lastOpened(), path);
    EXPECT_EQ(files().lastAdded(), path);
}

// 32769 bytes is one past the bound; both commands refuse it with the same warning and leave the
// box and the records as they were. The length is grouped with the current locale's separator:
// "32", the separator, then "769", as in "32,769" in an English locale.
TEST_F(OpenTest, AFileOverTheBoundIsRefusedWithItsGroupedLength) {
    setText("old");
    const QString path = doc("big.txt");
    writeFile(path, std::string(32769, 'x'));
    // mnuPaste is the Add item: the dialog test below shows its dialog titled "Pridať súbor".
    for (QAction *item : {m().mnuOpen, m().mnuPaste}) {
        forget();
        run(item, path);
        EXPECT_EQ(text(), "old");
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages.back().icon, MessageIcon::Warning);
        EXPECT_EQ(platform.messages.back().title, QStringLiteral("Súbor zaberá viac ako 32 kB"));
        EXPECT_EQ(platform.messages.back().text, QStringLiteral("Súbor zaberá viac ako 32766 bajtov presne: 32") +
                                                     QLocale().groupSeparator() +
                                                     QStringLiteral("769 bajtov. A preto ho nie je možné otvoriť!"));
    }
    EXPECT_FALSE(files().lastOpened().has_value());
    EXPECT_FALSE(files().lastAdded().has_value());
    EXPECT_EQ(lastFileLine(), QStringLiteral("Posledný súbor: so žiadnym súborom sa zatiaľ nemanipulovalo"));
    // The refused name stays in the dialog for its next use.
    form->click(m().mnuOpen);
    // This click only records the dialog request; its fileName shows the refused path was kept.
    EXPECT_EQ(platform.fileRequests.back().fileName, path);
}

// 32768 bytes with no line end are not over the bound, but nothing can be dropped, so the box's
// 32766 limit refuses the text. The path still counts as opened: the save target is cleared and
// the last-file line shows 32768 / 1024 = 32 kB.
TEST_F(OpenTest, AFullFileWithoutLineEndIsRefusedByTheTextBoxButRecorded) {
    setText("old");
    files().setSaveTarget(doc("saved.txt"));
    const QString path = doc("full.txt");
    writeFile(path, std::string(32768, 'x'));
    forget();
    open(path);
    EXPECT_EQ(text(), "old");
    expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning, "Textbox je zaplnený");
    EXPECT_EQ(files().lastOpened(), path);
    EXPECT_EQ(files().saveTarget(), QString());
    EXPECT_EQ(lastFileLine(), lineFor(path, 32));
}

// Each run with std::nullopt is a cancelled dialog; text, caret, recorded paths, save target and
// the last-file line must all stay as they were set just before.
TEST_F(OpenTest, CancelChangesNothing) {
    const QString path = doc("a.txt");
    writeFile(path, "abc");
    open(path);
    setText("kept");
    files().setSaveTarget(doc("saved.txt"));
    const QString line = lastFileLine();
    form->textBox->setSelStart(2);
    forget();
    for (QAction *item : {m().mnuOpen, m().mnuPaste}) {
        run(item, std::nullopt);
        EXPECT_EQ(text(), "kept");
        EXPECT_EQ(form->textBox->selStart(), 2);
        EXPECT_EQ(files().lastOpened(), path);
        EXPECT_FALSE(files().lastAdded().has_value());
        EXPECT_EQ(files().saveTarget(), doc("saved.txt"));
        EXPECT_EQ(lastFileLine(), line);
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.busy);
}

TEST_F(OpenTest, AFileThatCannotBeReadIsNamedWithTheReasonAndChangesNothing) {
    setText("kept");
    struct Unreadable {
        QString path;
        QString reason;
    };
    // The missing file's reason is left empty, so only the message's prefix is checked for it; for
    // the folder the reason must also end the text.
    const Unreadable cases[] = {{doc("gone.txt"), QString()}, {docs(), QStringLiteral("Je to priečinok")}};
    for (const Unreadable &c : cases) {
        for (QAction *item : {m().mnuOpen, m().mnuPaste}) {
            forget();
            run(item, c.path);
            EXPECT_EQ(text(), "kept");
            ASSERT_EQ(platform.messages.size(), 1u);
            const auto &message = platform.messages.front();
            EXPECT_TRUE(message.text.startsWith(QStringLiteral("Súbor sa nepodarilo otvoriť: ") + c.path + " ("))
                << message.text.toStdString();
            if (!c.reason.isEmpty()) {
                EXPECT_TRUE(message.text.endsWith(c.reason + ")"));
            }
            EXPECT_EQ(message.title, QStringLiteral("Súbor nebol otvorený"));
            EXPECT_EQ(message.icon, MessageIcon::Warning);
            EXPECT_FALSE(platform.busy);
        }
    }
    EXPECT_FALSE(files().lastOpened().has_value());
    EXPECT_FALSE(files().lastAdded().has_value());
}

// The size is rounded to the nearest 1024-byte kilobyte: 100 gives 0, 1535 (1.499) gives 1, 1537
// (1.501) gives 2 and 3000 (2.93) gives 3. An exact half, 1536, is pinned by no row.
TEST_F(OpenTest, TheLastFileLineGivesWholeKilobytes) {
    const struct {
        int bytes;
        int kilobytes;
    } sizes[] = {{100, 0}, {3000, 3}, {1535, 1}, {1537, 2}};
    for (const auto &s : sizes) {
        const QString path = doc("sized.txt");
        writeFile(path, std::string(static_cast<std::size_t>(s.bytes), 'y'));
        open(path);
        EXPECT_EQ(lastFileLine(), lineFor(path, s.kilobytes)) << s.bytes;
        add(path);
        EXPECT_EQ(lastFileLine(), lineFor(path, s.kilobytes)) << s.bytes;
    }
}

TEST_F(OpenTest, TheDialogOffersTheTextFiltersAndAnyFileAndStartsWhereTheLastFileIs) {
    // Each click records one request, Open's first and Add's second.
    form->click(m().mnuOpen);
    form->click(m().mnuPaste);
    ASSERT_EQ(platform.fileRequests.size(), 2u);
    const FileDialogRequest &first = platform.fileRequests[0];
    EXPECT_EQ(first.title, QStringLiteral("Otvoriť súbor"));
    EXPECT_EQ(platform.fileRequests[1].title, QStringLiteral("Pridať súbor"));
    EXPECT_EQ(first.filter,
              QStringLiteral("Textové súbory (*.txt)|*.txt|Informačné súbory (*.nfo)|*.nfo|Záznamové súbory "
                             "(*.log)|*.log|Diz. súbory (*.diz)|*.diz|Konfiguračné súbory (*.ini)|*.ini|Informácie o "
                             "inštalácii (*.inf)|*.inf|Súbory Zakrutnika (*.kod)|*.kod|Všetky súbory (*)|*"));
    // The desktop's dialog lists the same eight, any file last.
    const QStringList qtFilters = QtPlatform::qtFilter(first.filter).split(QStringLiteral(";;"));
    // qtFilter turns the description and pattern pairs into Qt's ";;"-joined list, one entry per
    // pair, so eight pairs give eight entries.
    ASSERT_EQ(qtFilters.size(), 8);
    EXPECT_EQ(qtFilters.front(), QStringLiteral("Textové súbory (*.txt)"));
    EXPECT_EQ(qtFilters.back(), QStringLiteral("Všetky súbory (*)"));
    EXPECT_TRUE(first.mustExist);
    EXPECT_TRUE(first.hideReadOnly);
    EXPECT_FALSE(first.askBeforeOverwrite);
    EXPECT_EQ(first.directory, QDir::homePath());
    EXPECT_EQ(first.fileName, QString());

    const QString path = doc("a.txt");
    writeFile(path, "abc");
    open(path);
    // forget() empties the recorded requests, so the single one checked below is the Add dialog's.
    forget();
    form->click(m().mnuPaste);
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    // Once a file has been opened from docs(), the next dialog starts in that folder instead of
    // the home folder.
    EXPECT_EQ(platform.fileRequests[0].directory, docs());
    // Open and Add leave the dialog without a file name.
    EXPECT_EQ(platform.fileRequests[0].fileName, QString());
}

TEST_F(OpenTest, ShortcutsRunTheFileCommands) {
    // The window is shown and made active so that key presses on the text box reach its shortcuts.
    showActive();
    const struct {
        QKeyCombination key;
        const char *title;
    } shortcuts[] = {{Qt::CTRL | Qt::Key_O, "Otvoriť súbor"},
                     {Qt::CTRL | Qt::Key_R, "Pridať súbor"},
                     {Qt::CTRL | Qt::Key_U, "Uložiť súbor"}};
    for (const auto &s : shortcuts) {
        forget();
        QTest::keyClick(form->textBox, s.key.key(), s.key.keyboardModifiers());
        ASSERT_EQ(platform.fileRequests.size(), 1u) << s.title;
        EXPECT_EQ(platform.fileRequests[0].title, QString::fromUtf8(s.title));
    }
}

} // namespace
