// The text commands of "Úp&ravy" through the main window: diacritics, blank
// lines, letter case and the small edit commands.

#include "CodingFixture.h"

#include "desktop/DateTexts.h"

#include "tools/CaseCommands.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QTime>

namespace {

// Fixture with helpers that set and read the main text box's selection and name the scratch file
// the blank-line commands write.
class ToolsCommandsTest : public CodingFixture {
protected:
    // The start is set first, which leaves nothing selected; the length then reaches from that
    // start.
    void select(int start, int length) {
        form->textBox->setSelStart(start);
        form->textBox->setSelLength(length);
    }
    std::pair<int, int> selection() const { return {form->textBox->selStart(), form->textBox->selLength()}; }
    // The file Riadky.kod in the data folder, which the blank-line commands write before they
    // change the text.
    QString scratchPath() const { return paths.dataFile(QStringLiteral("Riadky.kod")); }
};

// Positions count one byte per letter. For example, "kôň" in "Žltý kôň úpel" is start 5, length 3.
TEST_F(ToolsCommandsTest, SelectionCommandsRewriteTheSelectionAndKeepItSelected) {
    struct Case {
        const char *name;
        QAction *Menus::*item;
        const char *text;
        int start, length;
        const char *expected;
        int selStart, selLength;
    };
    // For mnuRiadky2, "x\r\n\r\ny\r\n" (8 bytes) shrinks to "x\r\ny", so "z" joins the last line
    // and the selection is 4. In the all-blank case the 7 bytes "   \r\n\t\t" go entirely, leaving
    // an empty selection at 3.
    const Case cases[] = {
        {"mnuDiak2", &Menus::mnuDiak2, "Žltý kôň úpel", 5, 3, "Žltý kon úpel", 5, 3},
        {"mnuDiak2 lines", &Menus::mnuDiak2, "Čaj\r\nŤava", 0, 9, "Caj\r\nTava", 0, 9},
        {"mnuVyb", &Menus::mnuVyb, "ärger ľad ôsmy", 6, 8, "ärger ĽAD ÔSMY", 6, 8},
        {"mnuVyb2", &Menus::mnuVyb2, "ŠŤASTNÝ DEŇ", 0, 7, "šťastný DEŇ", 0, 7},
        {"mnuRiadky2", &Menus::mnuRiadky2, "x\r\n\r\ny\r\nz", 0, 8, "x\r\nyz", 0, 4},
        {"mnuRiadky2 all blank", &Menus::mnuRiadky2, "a\r\n   \r\n\t\tb", 3, 7, "a\r\nb", 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setText(s(c.text));
        select(c.start, c.length);
        form->click(m().*c.item);
        EXPECT_EQ(text(), s(c.expected));
        EXPECT_EQ(selection(), std::make_pair(c.selStart, c.selLength));
        EXPECT_EQ(session().tex(), text()); // through the text-change step
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Each command, run with only a caret at 4, must leave the text and the caret as they were.
TEST_F(ToolsCommandsTest, SelectionCommandsWithNothingSelectedChangeNothing) {
    for (QAction *Menus::*item : {&Menus::mnuDiak2, &Menus::mnuVyb, &Menus::mnuVyb2, &Menus::mnuRiadky2}) {
        const QAction *a = m().*item;
        SCOPED_TRACE(a->objectName().toStdString());
        setText(s("Žltý\r\n\r\nkôň"));
        form->textBox->setSelStart(4);
        forget();
        form->click(m().*item);
        EXPECT_EQ(text(), s("Žltý\r\n\r\nkôň"));
        EXPECT_EQ(selection(), std::make_pair(4, 0));
        // Only the diacritics command says why.
        if (a == m().mnuDiak2) {
            EXPECT_EQ(platform.messages.size(), 1u);
            expectLastMessage(
                "Najprv musíš vybrať nejaký text aby si mohol v ňom dostrániť diakritiku (dĺžne a mäkčene)!",
                MessageIcon::Information, "Žiadny výber textu");
        } else {
            EXPECT_TRUE(platform.messages.empty());
        }
    }
}

TEST_F(ToolsCommandsTest, WholeTextDiacriticsAndCaseTwice) {
    setText(s("Žltý kôň úpel, Ärger Öl"));
    form->click(m().mnuDiak);
    // Ä becomes A but Ö stays, so the command covers a fixed set of letters rather than every
    // accented one.
    EXPECT_EQ(text(), s("Zlty kon upel, Arger Öl"));

    setText(s("Ärger ľad ôsmy"));
    // The item's caption flips between the two directions after each use, so a second click undoes
    // the first.
    EXPECT_EQ(m().mnuP->text(), CaseCommands::kToCapitals);
    form->click(m().mnuP);
    EXPECT_EQ(text(), s("ÄRGER ĽAD ÔSMY"));
    EXPECT_EQ(m().mnuP->text(), QString::fromUtf8("Zmeniť &všetky písmená na malé"));
    form->click(m().mnuP);
    EXPECT_EQ(text(), s("ärger ľad ôsmy"));
    EXPECT_EQ(m().mnuP->text(), QString::fromUtf8("Zmeniť &všetky písmená na VEĽKÉ"));
}

// Empty lines and lines of only spaces or only tabs go, along with the final line break. The mixed
// "\t " line, the 101-space line and the lone LF inside "b\nc" stay.
TEST_F(ToolsCommandsTest, BlankLinesOfTheWholeTextGoAndTheScratchFileStays) {
    const std::string source = s("a\r\n\r\n   \r\n\t\t\r\n\t \r\n") + std::string(101, ' ') + "\r\nb\nc\r\n";
    setText(source);
    form->click(m().mnuRiadky);
    EXPECT_EQ(text(), s("a\r\n\t \r\n") + std::string(101, ' ') + "\r\nb\nc");
    EXPECT_EQ(session().tex(), text());
    // The scratch file holds the text from before the change, with a line break added.
    EXPECT_EQ(readFile(scratchPath()), source + "\r\n");

    // A text made only of blank lines becomes empty, without any message.
    setText(s("\r\n  \r\n\t"));
    form->click(m().mnuRiadky);
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ToolsCommandsTest, AScratchFileThatCannotBeWrittenEndsWithAWarningWithoutAChange) {
    // A folder in the scratch file's place makes the write fail for both commands.
    ASSERT_TRUE(QDir().mkpath(scratchPath())); // a folder in the file's place
    for (QAction *Menus::*item : {&Menus::mnuRiadky, &Menus::mnuRiadky2}) {
        // Messages are cleared on each pass, so each command's single warning is counted on its
        // own.
        platform.messages.clear();
        setText("a\r\n\r\nb");
        select(1, 4);
        form->click(m().*item);
        EXPECT_EQ(text(), "a\r\n\r\nb");
        EXPECT_EQ(selection(), std::make_pair(1, 4));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text,
                  QString::fromUtf8("Súbor sa nepodarilo uložiť: ") + scratchPath() + QStringLiteral(" (Je to priečinok)"));
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(platform.messages[0].title, QString::fromUtf8("Súbor nebol uložený"));
    }
}

// Copy takes the whole text: the plain flavour carries LF line ends, and the text box's own format
// carries the bytes with CRLF.
TEST_F(ToolsCommandsTest, EditCommands) {
    setText(s("prvý\r\ndruhý"));
    select(2, 3);
    form->click(m().mnuCopy); // the whole text, whatever is selected
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QString::fromUtf8("prvý\ndruhý"));
    EXPECT_EQ(copied->data(QString::fromLatin1(TextBox::kMimeType)).toStdString(), s("prvý\r\ndruhý"));

    form->click(m().mnuCely);
    // "prvý" (4) + CRLF (2) + "druhý" (5) makes the 11 selected.
    EXPECT_EQ(selection(), std::make_pair(0, 11));

    form->click(m().mnuDelete);
    EXPECT_EQ(text(), "");
    form->click(m().mnuSpat);
    EXPECT_EQ(text(), s("prvý\r\ndruhý"));
    // A second undo takes back the first, so the text is empty again.
    form->click(m().mnuSpat);
    EXPECT_EQ(text(), "");

    // The time and the date in the user's short formats, in place of the selection.
    const auto time = [] { return shortTime(QTime::currentTime()); };
    setText("[xx]");
    select(1, 2);
    // The time is read before and after the click, so a minute that turns over between them still
    // matches one reading.
    const QString before = time();
    form->click(m().mnuCas);
    const QString after = time();
    EXPECT_TRUE(text() == toBytes("[" + before + "]") || text() == toBytes("[" + after + "]")) << text();
    setText("<>");
    form->textBox->setSelStart(1);
    form->click(m().mnuDatum);
    EXPECT_EQ(text(), toBytes("<" + shortDate(QDate::currentDate()) + ">"));
}

} // namespace
