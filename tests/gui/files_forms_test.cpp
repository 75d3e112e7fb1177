// Linux and Windows text files through the window: UTF-8 or code page 1250,
// LF or CR LF, opened into the box's CR LF text and saved back as they came;
// characters the code page lacks; the size limit on the text as the box
// holds it; the "Kódovanie súboru" choice.

#include "FilesFixture.h"

#include "settings/SettingKeys.h"
#include "files/FileMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>

namespace {

class FileFormsTest : public FilesFixture {
protected:
    // Opens a file with these bytes; the path.
    QString openBytes(const std::string &bytes, const char *name = "form.txt") {
        const QString path = doc(name);
        writeFile(path, bytes);
        open(path);
        return path;
    }
    // The form marks of the menu: "U" for UTF-8, "W" for Windows-1250.
    std::string mark() const {
        return std::string(m().mnuUtf8->isChecked() ? "U" : "") + (m().mnuCp1250->isChecked() ? "W" : "");
    }
};

TEST_F(FileFormsTest, EachFormSavesBackByteForByteAndTypingKeepsItsForm) {
    showActive();
    const struct {
        const char *name;
        std::string file;
        std::string box;
        const char *mark;
        std::string typed; // the file after "ž" typed at the very end
    } cases[] = {
        {"UTF-8, LF", "Čučoriedky\nŤava\n", "\xC8u\xE8oriedky\r\n\x8D" "ava", "U", "Čučoriedky\nŤavaž\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFĎateľ\n", "\xCF" "ate\xBE", "U", "\xEF\xBB\xBFĎateľž\n"},
        {"ASCII, LF", "prvy\ndruhy\n", "prvy\r\ndruhy", "U", "prvy\ndruhyž\n"},
        {"code page 1250, CR LF", "\xE8" "a\r\nb\r\n", "\xE8" "a\r\nb", "W", "\xE8" "a\r\nb\x9E\r\n"},
        {"code page 1250, mixed", "a\r\nb\nc", "a\r\nb\nc", "W", "a\r\nb\nc\x9E"},
        {"code page 1250, every byte", everyCode(), everyCode(), "W", everyCode() + "\x9E"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = openBytes(c.file);
        EXPECT_EQ(text(), c.box);
        EXPECT_EQ(mark(), c.mark);
        saveAs(path);
        EXPECT_EQ(readFile(path), c.file);

        form->textBox->moveCursor(QTextCursor::End);
        QTest::sendKeyEvent(QTest::Click, form->textBox, Qt::Key_Z, QString::fromUtf8("ž"), Qt::NoModifier);
        save();
        EXPECT_EQ(readFile(path), c.typed);
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST_F(FileFormsTest, AddedFilesTakeTheFormOfTheTextTheyJoin) {
    const QString windows = doc("windows.txt"), linux = doc("linux.txt");
    writeFile(windows, "\xE8\r\n");
    writeFile(linux, "ž\nx\n");
    open(windows);
    add(linux);
    EXPECT_EQ(text(), "\xE8\r\n\x9E\r\nx");
    saveAs(doc("joined.txt"));
    EXPECT_EQ(readFile(doc("joined.txt")), "\xE8\r\n\x9E\r\nx\r\n");
}

TEST_F(FileFormsTest, AnEncodedTextIsSavedAsCodePageBytesWhateverTheFileWas) {
    const QString path = openBytes("Ďateľ\nriadok\n");
    platform.yesNoAnswers.push_back(true); // encode even if a check asks
    encode(QStringLiteral("3"));
    platform.yesNoAnswers.clear();
    const std::string coded = text();
    ASSERT_NE(coded, s("Ďateľ\r\nriadok"));
    saveAs(path);
    EXPECT_EQ(readFile(path), coded + "\r\n");
    // Decoded again, the text is saved in its own form.
    decode();
    save();
    EXPECT_EQ(readFile(path), "Ďateľ\nriadok\n");
}

TEST_F(FileFormsTest, NewTextsAreLinuxTextsAndTheChoiceIsStoredForTheNext) {
    setText("a\r\n\xE8");
    saveAs(doc("new.txt"));
    EXPECT_EQ(readFile(doc("new.txt")), "a\nč\n");
    EXPECT_EQ(mark(), "U");

    form->click(m().mnuCp1250);
    EXPECT_EQ(mark(), "W");
    save();
    EXPECT_EQ(readFile(doc("new.txt")), "a\r\n\xE8\r\n");
    EXPECT_EQ(settings().text(setting::Forma_suboru), QStringLiteral("1"));

    // The next start makes new texts in the stored form.
    makeForm();
    EXPECT_EQ(mark(), "W");
    setText("b\r\nc");
    saveAs(doc("next.txt"));
    EXPECT_EQ(readFile(doc("next.txt")), "b\r\nc\r\n");
    form->click(m().mnuUtf8);
    EXPECT_EQ(settings().text(setting::Forma_suboru), QStringLiteral("0"));
}

TEST_F(FileFormsTest, TheMarkShowsTheFormOfTheTextInTheBox) {
    openBytes("a\r\nb\r\n");
    EXPECT_EQ(mark(), "W");
    openBytes("č\n", "linux.txt");
    EXPECT_EQ(mark(), "U");
    // The choice changes the text's form for the next save only.
    form->click(m().mnuCp1250);
    EXPECT_EQ(readFile(doc("linux.txt")), "č\n");
    saveAs(doc("linux.txt"));
    EXPECT_EQ(readFile(doc("linux.txt")), "\xE8\r\n");
    // A reset brings a new text in the stored form.
    form->click(m().mnuNew);
    EXPECT_EQ(mark(), "W");
}

TEST_F(FileFormsTest, CharactersOutsideTheCodePageAreAskedAboutFirst) {
    const std::string file = "Привет 😀 ✓\nčaj\n";
    for (QAction *command : {m().mnuOpen, m().mnuPaste}) {
        SCOPED_TRACE(command->objectName().toStdString());
        // "Nie", the default, leaves everything as it was.
        const QString path = doc("foreign.txt");
        writeFile(path, file);
        setText("kept");
        files().setSaveTarget(doc("saved.txt"));
        const QString line = lastFileLine();
        platform.questions.clear();
        platform.questionDefaults.clear();
        run(command, path);
        ASSERT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(platform.questions[0].text,
                  QStringLiteral("Súbor obsahuje 8 znakov, ktoré kódová stránka 1250 nepozná, prvý z nich je „П“ "
                                 "(U+041F). V texte by sa zmenili na „?“ a po uložení by sa stratili. Otvoriť ho aj "
                                 "tak?"));
        EXPECT_EQ(platform.questions[0].title, QStringLiteral("Neznáme znaky"));
        EXPECT_FALSE(platform.questionDefaults[0]);
        EXPECT_EQ(text(), "kept");
        EXPECT_EQ(lastFileLine(), line);
        EXPECT_EQ(files().saveTarget(), doc("saved.txt"));

        // "Áno" takes the text with "?" in their place.
        platform.yesNoAnswers.push_back(true);
        run(command, path);
        EXPECT_EQ(text(), command == m().mnuOpen ? std::string("?????? ? ?\r\n\xE8" "aj")
                                                  : std::string("kept\r\n?????? ? ?\r\n\xE8" "aj"));
        EXPECT_EQ(lastFileLine(), lineFor(path, 0));
    }
}

TEST_F(FileFormsTest, TheLimitIsOnTheTextAsTheBoxHoldsIt) {
    setText("kept");
    forget();
    // 32000 bytes, 3200 lines: with CR LF the text is 35198 characters.
    std::string lines;
    while (lines.size() < 32000) lines += "abcdefghi\n";
    openBytes(lines, "lines.txt");
    EXPECT_EQ(text(), "kept");
    EXPECT_EQ(session().tex(), "kept");
    expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning, "Textbox je zaplnený");
    EXPECT_EQ(platform.messages.size(), 1u);

    // A UTF-8 file larger than 32768 bytes whose text fits opens.
    forget();
    std::string slovak;
    for (int i = 0; i < 17000; ++i) slovak += "č";
    slovak += "\n";
    openBytes(slovak, "slovak.txt");
    EXPECT_EQ(text(), std::string(17000, '\xE8'));
    EXPECT_TRUE(platform.messages.empty());

    // One whose text does not fit is refused with its size.
    std::string tooMuch;
    for (int i = 0; i < 33000; ++i) tooMuch += "č";
    openBytes(tooMuch, "more.txt");
    EXPECT_EQ(text(), std::string(17000, '\xE8'));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Súbor zaberá viac ako 32 kB"));
}

TEST_F(FileFormsTest, APasteSaysOnceHowManyCharactersBecameQuestionMarksAndUndoTakesItBack) {
    showActive();
    setText("abc");
    form->textBox->moveCursor(QTextCursor::End);
    forget();
    auto *mime = new QMimeData;
    mime->setText(QString::fromUtf8(" Привет 😀 ✓ ? ď"));
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(form->textBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "abc ?????? ? ? ? \xEF");
    // Said after the paste, once the events queued by it are served.
    EXPECT_TRUE(platform.messages.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Vložený text obsahoval 8 znakov, ktoré kódová stránka 1250 "
                                                        "nepozná. Zmenili sa na „?“."));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    QTest::keyClick(form->textBox, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "abc");

    // A paste the code page holds says nothing.
    mime = new QMimeData;
    mime->setText(QString::fromUtf8("ťava?"));
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(form->textBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "abc\x9D" "ava?");
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(FileFormsTest, CountsAreSaidInSlovak) {
    const struct {
        std::size_t count;
        const char *said;
    } cases[] = {{1, "1 znak"}, {2, "2 znaky"}, {4, "4 znaky"}, {5, "5 znakov"}, {22, "22 znakov"}};
    for (const auto &c : cases) EXPECT_EQ(characterCount(c.count), QString::fromUtf8(c.said));
}

} // namespace
