// Text files in every form the window knows, through its commands: code page
// 1250, ISO-8859-2, IBM 852, UTF-8 with and without a byte-order mark,
// UTF-16 LE and BE, and a file that is no text; each opened, shown, edited by
// one typed key and saved, then compared byte for byte with the file iconv
// makes of the edited text (the system's reference for these sets).

#include "FilesFixture.h"

#include "settings/FileKeys.h"
#include "core/cp1250.h"

#include <QMenu>
#include <QTextCursor>

#include <iconv.h>

namespace {

std::string iconvBytes(const std::string &utf8, const char *to) {
    const iconv_t cd = iconv_open(to, "UTF-8");
    std::string out(4 * utf8.size() + 8, '\0');
    char *ip = const_cast<char *>(utf8.data()), *op = out.data();
    std::size_t il = utf8.size(), ol = out.size();
    EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<std::size_t>(-1)) << to;
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

class FileCharsetsTest : public FilesFixture {
protected:
    // The form marks of "Kódovanie súboru", each checked one by its object name.
    std::string marks() const {
        std::string checked;
        for (QAction *a : m().mnuKodovanieSuboru->actions())
            if (a->isChecked()) checked += a->objectName().toStdString();
        return checked;
    }

    void typeAtEnd(Qt::Key key, const char *utf8) {
        form->textBox->moveCursor(QTextCursor::End);
        QTest::sendKeyEvent(QTest::Click, form->textBox, key, QString::fromUtf8(utf8), Qt::NoModifier);
    }
};

TEST_F(FileCharsetsTest, EachFormIsShownRightAndSavedInItsOwnFormAfterAnEdit) {
    showActive();
    std::string longText;
    while (longText.size() < 20000) longText += "Ťava šťastná žaba ŽŠ ľalia, kôň a ďateľ Ľubice.\n";
    const std::string line = "Ťava šťastná žaba ŽŠ ľalia\n";
    struct Case {
        const char *name;
        const char *charset; // iconv's name of the file's form
        std::string utf8;    // the file's text
        const char *mark;
    };
    const Case cases[] = {
        {"code page 1250, one line", "CP1250", "Ťava šťastná žaba ŽŠ ľalia\r\n", "mnuCp1250"},
        {"code page 1250, long", "CP1250", longText, "mnuCp1250"},
        {"ISO-8859-2, one line", "ISO-8859-2", line, "mnuIso88592"},
        {"ISO-8859-2, long", "ISO-8859-2", longText, "mnuIso88592"},
        {"IBM 852, one line", "IBM852", "Ťava šťastná žaba ŽŠ ľalia\r\n", "mnuIbm852"},
        {"IBM 852, long", "IBM852", longText, "mnuIbm852"},
        {"UTF-8, one line", "UTF-8", line, "mnuUtf8"},
        {"UTF-8, long", "UTF-8", longText, "mnuUtf8"},
        {"UTF-8 with a byte-order mark", "UTF-8", "\xEF\xBB\xBF" + line, "mnuUtf8"},
        {"UTF-16 LE, one line", "UTF-16LE", "\xEF\xBB\xBFŤava šťastná\r\n", "mnuUtf16Le"},
        {"UTF-16 LE, long", "UTF-16LE", "\xEF\xBB\xBF" + longText, "mnuUtf16Le"},
        {"UTF-16 BE, one line", "UTF-16BE", "\xEF\xBB\xBFŤava šťastná\n", "mnuUtf16Be"},
        {"UTF-16 BE, long", "UTF-16BE", "\xEF\xBB\xBF" + longText, "mnuUtf16Be"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = doc("form.txt");
        const std::string file = iconvBytes(c.utf8, c.charset);
        writeFile(path, file);
        forget();
        platform.questions.clear();
        open(path);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(platform.questions.empty());
        EXPECT_EQ(marks(), c.mark);
        // Shown right: the box's letters are the file's, its lines CR LF.
        std::string_view shown = c.utf8;
        if (shown.starts_with("\xEF\xBB\xBF")) shown.remove_prefix(3);
        const bool crLf = shown.ends_with("\r\n");
        shown.remove_suffix(crLf ? 2 : 1);
        std::string expected;
        for (const char ch : shown) expected += !crLf && ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(zk::cp1250::toUtf8(text()), expected);

        typeAtEnd(Qt::Key_Z, "ž");
        save(path);
        std::string typed = c.utf8;
        typed.insert(typed.size() - (crLf ? 2 : 1), "ž");
        EXPECT_EQ(readFile(path), iconvBytes(typed, c.charset));
        EXPECT_TRUE(platform.messages.empty());
    }
}

// A file that is no text is asked about before it is shown; "Nie" leaves
// everything as it was, "Áno" shows it byte for byte and saves it back so.
TEST_F(FileCharsetsTest, ABinaryFileIsAskedAboutFirst) {
    showActive();
    std::string binary = "\x7F" "ELF\x02\x01\x01";
    for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    const QString path = doc("program");
    for (const std::string &bytes : {binary, std::string("riadok\0riadok\r\n", 15)}) {
        writeFile(path, bytes);
        const std::string before = text();
        platform.questions.clear();
        open(path);
        ASSERT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(platform.questions.front().text, QStringLiteral("Súbor asi nie je text. Otvoriť ho aj tak?"));
        EXPECT_EQ(text(), before);
        EXPECT_EQ(files().lastOpened(), std::nullopt);

        platform.yesNoAnswers.push_back(true);
        open(path);
        std::string shown = bytes;
        if (shown.ends_with("\r\n")) shown.resize(shown.size() - 2);
        EXPECT_EQ(text(), shown);
        EXPECT_EQ(marks(), "mnuCp1250");
        typeAtEnd(Qt::Key_A, "a");
        save(path);
        EXPECT_EQ(readFile(path), bytes.ends_with("\r\n") ? shown + "a\r\n" : bytes + "a");
        files().forgetPaths();
    }
}

// A character the file's form lacks is not saved as "?": the file stays and
// the user is told to choose another form (as gedit does).
TEST_F(FileCharsetsTest, ACharacterTheFormLacksKeepsTheFileAndSaysWhy) {
    const QString path = doc("iso.txt");
    const std::string file = iconvBytes("šťava\n", "ISO-8859-2");
    writeFile(path, file);
    open(path);
    setText(text() + "\x80"); // "€", which ISO-8859-2 lacks
    forget();
    save(path);
    EXPECT_EQ(readFile(path), file);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.front().text,
              QStringLiteral("Text obsahuje znak „€“ (U+20AC), ktorý kódovanie ISO-8859-2 nepozná. Zvoľ iné kódovanie "
                             "v ponuke Súbor > Kódovanie súboru, napríklad UTF-8, a ulož text znova."));
    // Another form takes it.
    form->click(m().mnuUtf8);
    forget();
    save(path);
    EXPECT_EQ(readFile(path), "šťava€\n");
    EXPECT_TRUE(platform.messages.empty());
}

// The new forms are chosen and stored like the first two.
TEST_F(FileCharsetsTest, TheNewFormsAreChosenAndStored) {
    const struct {
        QAction *Menus::*item;
        const char *stored;
        std::string file; // "č" and a line saved in it
    } cases[] = {
        {&Menus::mnuIso88592, "2", "\xE8\n"},
        {&Menus::mnuIbm852, "3", "\x9F\r\n"},
        {&Menus::mnuUtf16Le, "4", std::string("\xFF\xFE\x0D\x01\r\0\n\0", 8)},
        {&Menus::mnuUtf16Be, "5", std::string("\xFE\xFF\x01\x0D\0\r\0\n", 8)},
    };
    for (const auto &c : cases) {
        form->click(m().mnuNew);
        form->click(m().*c.item);
        EXPECT_EQ(settings().text(setting::Forma_suboru), QString::fromLatin1(c.stored));
        EXPECT_EQ(marks(), (m().*c.item)->objectName().toStdString());
        setText("\xE8");
        saveAs(doc("new.txt"));
        EXPECT_EQ(readFile(doc("new.txt")), c.file);
        // The next start makes new texts in the stored form.
        makeForm();
        EXPECT_EQ(marks(), (m().*c.item)->objectName().toStdString());
    }
}

} // namespace
