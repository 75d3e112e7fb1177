// Decoding through the window: mode 1 with the code in force, mode 2 from a
// coded file, and every way a run can fail.

#include "CodingFixture.h"

#include "core/ascii_coder.h"
#include "core/xor_coder.h"
#include "files/Limits.h"

#include <QDir>

namespace {

// Every test here first brings the window into the encoded state of mode 1 through encodeInModeOne
// and then decodes, so the decode runs start from a known code in force and a known coded text.
class DecodeTest : public CodingFixture {
protected:
    // Encodes the text in mode 1 and checks that it worked.
    void encodeInModeOne(Method method, const std::string &plain, const char *code) {
        // Mode 1 with typing allowed, so the tests can edit the coded text, insert markers and use
        // mnuKod before decoding.
        use(method, 1, true);
        setText(plain);
        encode(QString::fromLatin1(code));
        // An ASSERT inside a helper only leaves the helper; the calling test goes on and reports
        // its own failures after it.
        ASSERT_EQ(coding().encoded(), true) << plain;
        // Clears what the scripted platform recorded while encoding, so the message, prompt and
        // beep checks that follow count only the decode run.
        forget();
    }
};

// "ab" with ASCII code 1 becomes "bc". The fenced "plain" goes in between b and c. Decoding shifts
// b and c back to a and b, keeps the fenced part as it is and drops both markers.
TEST_F(DecodeTest, AFencedSectionComesBackUnchangedAndTheMarkersVanish) {
    encodeInModeOne(Method::Ascii, "ab", "1"); // "bc"
    showActive();
    // Ctrl+A puts the fence against decoding at the caret.
    form->textBox->setSelStart(1);
    // Each Ctrl+A inserts "<nedekodovat>" at the caret and leaves the caret after it, so the typed
    // text lands between the two markers.
    QTest::keyClick(form->textBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->textBox, QStringLiteral("plain"));
    QTest::keyClick(form->textBox, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(text(), "b<nedekodovat>plain<nedekodovat>c");
    decode();
    EXPECT_EQ(text(), "aplainb");
    // Once the run ends, the count kept in nedekodovat is back at 0.
    EXPECT_EQ(coding().nedekodovat, 0);
}

// mnuKod inserts the code in brackets at the caret. A marker whose text matches the code exactly
// as typed survives decoding.
TEST_F(DecodeTest, TheCodeMarkerIsKeptAsTyped) {
    // Both spellings of seven are tried; "+7" must give "(+7)" and not "(7)".
    for (const char *code : {"7", "+7"}) {
        // With code 7, a (97) becomes h (104) and b becomes i.
        encodeInModeOne(Method::Ascii, "ab", code); // "hi"
        form->textBox->setSelStart(2);
        form->click(m().mnuKod);
        ASSERT_EQ(text(), std::string("hi(") + code + ")");
        decode();
        EXPECT_EQ(text(), std::string("ab(") + code + ")") << code;
    }
    // A marker with another spelling of the code is decoded like any text.
    encodeInModeOne(Method::Ascii, "ab", "+7");
    // The marker "(7)" does not match the typed "+7", so its three characters are shifted back
    // like the rest.
    setText("hi(7)");
    decode();
    EXPECT_EQ(text(), std::string("ab!0\"")); // ( 40-7, 7 55-7, ) 41-7
}

// Lengths 1 to 14. After each decode the bar spans 0 to the text length (for n = 5, 0 to 5) and
// its value is back at 0, unlike encoding, which leaves the bar full.
TEST_F(DecodeTest, ShortTextsDecodeAndTheBarEndsEmpty) {
    for (std::size_t n = 1; n <= 14; ++n) {
        const std::string plain(n, 'k');
        encodeInModeOne(Method::Ascii, plain, "3");
        decode();
        EXPECT_EQ(text(), plain) << n;
        EXPECT_EQ(bar().minimum(), 0);
        EXPECT_EQ(bar().maximum(), int(n));
        EXPECT_EQ(bar().value(), 0);
    }
}

// A decode that would take a character out of range is refused. The box keeps the coded text, the
// code stays in force and decoding stays on the menu.
TEST_F(DecodeTest, ACharacterThatCannotBeDecodedKeepsTheCodedText) {
    struct Case {
        const char *code;
        std::string coded; // put into the box after encoding
        const char *message;
    };
    // The NUL byte decoded with 1 would fall to -1, and 0xFF decoded with -1 would reach 256. The
    // message puts a minus before the code as typed, so "-1" reads as "--1".
    const Case cases[] = {
        {"1", std::string(1, '\0') + "bc",
         "Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú dekódovať číslom -1!"},
        {"-1", "bc\xFF", "Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú dekódovať číslom --1!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        encodeInModeOne(Method::Ascii, "ab", c.code);
        setText(c.coded); // typing into the coded text is allowed
        // Drops what setting the text recorded, so the single message counted below comes from
        // decoding.
        forget();
        decode();
        ASSERT_EQ(platform.messages.size(), 1u);
        expectLastMessage(c.message, MessageIcon::Critical, "Chyba!");
        EXPECT_EQ(text(), c.coded);
        EXPECT_EQ(status(), QStringLiteral("ASCII kód: ") + QString::fromLatin1(c.code));
        EXPECT_EQ(bar().minimum(), 0);
        // The bar's maximum is the three characters of the box, and its value is left at that
        // maximum after the refusal.
        EXPECT_EQ(bar().maximum(), 3);
        EXPECT_EQ(bar().value(), 3);
        EXPECT_EQ(coding().encoded(), true); // a refused run leaves the state as it was
        EXPECT_TRUE(m().mnuDekodovat->isEnabled());
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(platform.beeps, 0);
        // New leaves the encoded state before the next case encodes again.
        form->click(m().mnuNew);
    }
}

// An empty box is refused with a warning before any decoding, and the window stays in the encoded
// state.
TEST_F(DecodeTest, AnEmptyTextIsRefused) {
    encodeInModeOne(Method::Ascii, "ab", "1");
    setText("");
    decode();
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Pozor v textovom poli nemáš nič napísané!", MessageIcon::Warning, "Chybný text");
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: 1")); // still the code in force
    EXPECT_EQ(coding().encoded(), true); // as the menus say
    EXPECT_FALSE(platform.busy);
}

// Xor code 1 turns "AB" into " 64 67" (65 xor 1 = 64, 66 xor 1 = 67).
TEST_F(DecodeTest, ModeOneXorReadsTheCodeFileAsEdited) {
    encodeInModeOne(Method::Xor, "AB", "1");
    // Each change of the coded text is mirrored into the code file.
    form->textBox->setSelStart(static_cast<int>(text().size()));
    // Typing at the end of the coded text appends a third number, and the code file follows at
    // once.
    QTest::keyClicks(form->textBox, QStringLiteral(" 66"));
    EXPECT_EQ(codeFile(), " 64 67 66\r\n");
    // 66 xor 1 is 67, so the added number decodes to C.
    decode();
    EXPECT_EQ(text(), "ABC");
    EXPECT_TRUE(platform.messages.empty());
}

// A successful mode-1 Xor decode puts the plain text in the box but leaves the code file as
// encoding wrote it.
TEST_F(DecodeTest, ModeOneXorLeavesTheCodedNumbersInTheCodeFile) {
    encodeInModeOne(Method::Xor, "AB", "1");
    decode();
    ASSERT_EQ(text(), "AB");
    // The plain text never reaches the disk under the code file's name.
    EXPECT_EQ(codeFile(), " 64 67\r\n");
    EXPECT_EQ(coding().encoded(), false);
}

// kTextBoxLimit is the longest text the box takes, 32766 characters by the message shown.
TEST_F(DecodeTest, ModeOneXorRefusesATextTooLongForTheBoxAndKeepsBoth) {
    // The code file, edited elsewhere, decodes to one character too many;
    // one character fewer fits.
    for (const int length : {kTextBoxLimit + 1, kTextBoxLimit}) {
        SCOPED_TRACE(length);
        encodeInModeOne(Method::Xor, "AB", "1");
        std::string numbers;
        // Each " 64" decodes with code 1 to A (64 xor 1 = 65), so the file decodes to exactly
        // length characters.
        for (int i = 0; i < length; ++i) numbers += " 64";
        numbers += "\r\n";
        // Overwrites the code file directly, as if it had been edited outside the window.
        writeFile(codeFilePath(), numbers);
        decode();
        if (length > kTextBoxLimit) {
            ASSERT_EQ(platform.messages.size(), 1u);
            expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning,
                              "Textbox je zaplnený");
            // The box and the session keep the coded text from before the file was edited, and the
            // file keeps its longer list.
            EXPECT_EQ(text(), " 64 67");
            EXPECT_EQ(session().tex(), " 64 67");
            EXPECT_EQ(codeFile(), numbers);
            // Still encoded: the code in force, and decoding is still there.
            EXPECT_EQ(coding().encoded(), true);
            EXPECT_EQ(status(), QString::fromUtf8("Xor kód: 1"));
            EXPECT_TRUE(m().mnuDekodovat->isEnabled());
            EXPECT_FALSE(m().mnuZakodovat->isEnabled());
            EXPECT_FALSE(platform.busy);
            EXPECT_EQ(bar().value(), 0);
            // Editing the coded text goes on into the code file.
            setText(" 64 67 66");
            EXPECT_EQ(codeFile(), " 64 67 66\r\n");
            // New ends the encoded state so the next length starts plain.
            form->click(m().mnuNew);
        } else {
            EXPECT_TRUE(platform.messages.empty());
            // At exactly the limit, every number comes back as A and the box is filled.
            EXPECT_EQ(text(), std::string(static_cast<std::size_t>(length), 'A'));
            EXPECT_EQ(codeFile(), numbers);
        }
    }
}

// Removing the code file between encoding and decoding makes the run end the program. decode()
// leaves through ProgramEnded, after the critical message checked below.
TEST_F(DecodeTest, ModeOneXorEndsTheProgramWhenTheCodeFileIsGone) {
    encodeInModeOne(Method::Xor, "AB", "1");
    ASSERT_TRUE(QFile::remove(codeFilePath()));
    EXPECT_THROW(decode(), ScriptedPlatform::ProgramEnded);
    expectLastMessage("Zistilo sa odstránenie alebo premiestnenie súboru so Xor kódmi! Program bude preto ukončený!",
                      MessageIcon::Critical, "Manipulovanie");
    EXPECT_EQ(bar().value(), 0);
}

// Sources that do not pass as Xor-coded are refused with a critical message, and the box, the code
// in force and the busy pointer are left as they were.
TEST_F(DecodeTest, ASourceThatIsNotXorCodedIsRefused) {
    struct Case {
        const char *code;
        std::string plain;
        std::string edited; // what the coded text becomes before decoding, if anything
    };
    const Case cases[] = {
        {"65", "AB", ""},                           // the first number is 0
        {"1", "AB", " 99999999999"},                // a number that overflows
        {"1", "AB", " abc 64"},                     // an item that is not a number reads as 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edited);
        // "AB" with 65 does not decode back: encoded anyway after the warning.
        platform.yesNoAnswers = {true};
        encodeInModeOne(Method::Xor, c.plain, c.code);
        // The last two cases replace the coded text, and through the mirroring also the code file,
        // before decoding.
        if (!c.edited.empty()) setText(c.edited);
        // Kept so the test can check that the refusal leaves the box exactly as it was.
        const std::string coded = text();
        decode();
        ASSERT_EQ(platform.messages.size(), 1u);
        expectLastMessage("Chyba, tento súbor nie je zakódovaný Xor kódom!", MessageIcon::Critical, "Chyba!");
        EXPECT_EQ(text(), coded);
        EXPECT_EQ(status(), QStringLiteral("Xor kód: ") + QString::fromLatin1(c.code)); // still the code in force
        EXPECT_EQ(bar().minimum(), 0);
        // On this refusal the bar's range is 0 to 1, whatever the length of the text.
        EXPECT_EQ(bar().maximum(), 1);
        EXPECT_EQ(bar().value(), 0);
        EXPECT_FALSE(platform.busy);
        form->click(m().mnuNew);
    }
}

// A refused run in mode 1 leaves the text coded, the encoded state and the
// menus as they were; the status line goes on naming the code in force, like
// the menus. So the coded text edited after it (which Xor copies into its code
// file) decodes.
TEST_F(DecodeTest, ARefusedModeOneRunKeepsTheCodeOnTheStatusLineLikeTheMenus) {
    struct Case {
        const char *why;
        Method method;
        std::string coded; // what the box holds when decoding is chosen
        const char *message;
    };
    const Case cases[] = {
        {"empty box, ASCII", Method::Ascii, "", "Pozor v textovom poli nemáš nič napísané!"},
        {"empty box, Xor", Method::Xor, "", "Pozor v textovom poli nemáš nič napísané!"},
        {"not Xor-coded", Method::Xor, " 0 64", "Chyba, tento súbor nie je zakódovaný Xor kódom!"},
        {"cannot be decoded", Method::Ascii, "\x01",
         "Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú dekódovať číslom -12!"},
        {"Xor number outside the code page", Method::Xor, " 300",
         "Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú dekódovať číslom -12!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh window per case, since the case before it left the window in the encoded state.
        makeForm();
        encodeInModeOne(c.method, "AB", "12");
        const QString inForce = QString::fromUtf8(c.method == Method::Ascii ? "ASCII kód: 12" : "Xor kód: 12");
        ASSERT_EQ(status(), inForce);
        setText(c.coded);
        decode();
        // An empty box gives a warning titled "Chybný text"; every other refusal is critical and
        // titled "Chyba!".
        expectLastMessage(c.message, c.coded.empty() ? MessageIcon::Warning : MessageIcon::Critical,
                          c.coded.empty() ? "Chybný text" : "Chyba!");
        EXPECT_EQ(text(), c.coded);
        EXPECT_EQ(status(), inForce);
        // The menus of the encoded state, which the status line and the
        // state agree with.
        EXPECT_TRUE(m().mnuDekodovat->isEnabled());
        EXPECT_FALSE(m().mnuZakodovat->isEnabled());
        EXPECT_TRUE(coding().encoded());
        EXPECT_FALSE(platform.busy);

        // Coded "CD" is built with the core coders under the same code 12, outside the window, so
        // decoding it with the kept code must give CD back with no message.
        const std::string recoded = c.method == Method::Ascii ? zk::asciiEncode("CD", 12, {}).text
                                                              : zk::xorEncode("CD", 12, true).text;
        setText(recoded);
        forget();
        decode();
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(text(), "CD");
        EXPECT_FALSE(coding().encoded());
    }
}

// " 999" decoded with 1 gives 998, outside the code page.
TEST_F(DecodeTest, AnXorNumberOutsideTheCodePageCannotBeDecoded) {
    encodeInModeOne(Method::Xor, "AB", "1");
    setText(" 64 999");
    decode();
    expectLastMessage("Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú dekódovať číslom -1!",
                      MessageIcon::Critical, "Chyba!");
    EXPECT_EQ(text(), " 64 999");
    EXPECT_EQ(status(), QString::fromUtf8("Xor kód: 1"));
    // The bar is left at 7, the length of " 64 999".
    EXPECT_EQ(bar().value(), 7);
}

// Decoding in mode 2, where the coded text comes from a file picked in the open dialog, always the
// same coded.kod in the temporary folder.
class DecodeFileTest : public DecodeTest {
protected:
    void SetUp() override {
        DecodeTest::SetUp();
        file = temp.filePath(QStringLiteral("coded.kod"));
    }
    // Opens the file with this code at the prompt.
    void openAndDecode(const QString &path, const QString &code) {
        platform.fileAnswers.push_back(path);
        platform.inputAnswers.push_back(code);
        decode();
    }
    QString file;
};

// Each case writes its file by encoding in mode 2 through the save dialog, then reopens it by
// decoding, and must get the plain text back with line ends intact.
TEST_F(DecodeFileTest, EncodedFilesOpenDecoded) {
    struct Case {
        Method method;
        const char *code;
        std::string plain;
    };
    const Case cases[] = {
        {Method::Ascii, "1", "Ab\r\ncd"},
        {Method::Ascii, "-30", s("Žltý kôň\r\n\r\n")},
        {Method::Xor, "1", "AB\r\nC"},
        {Method::Xor, "-500", s("Ďakujem")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain);
        use(c.method, 2, false);
        setText(c.plain);
        // Answer for the save dialog that encoding opens in mode 2.
        platform.fileAnswers.push_back(file);
        encode(QString::fromLatin1(c.code));
        ASSERT_TRUE(platform.messages.empty());

        // Stands in the box to show that the decoded file replaces it.
        setText("before");
        forget();
        openAndDecode(file, QString::fromLatin1(c.code));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(text(), c.plain);
        ASSERT_EQ(platform.fileRequests.size(), 1u);
        const FileDialogRequest &r = platform.fileRequests[0];
        EXPECT_EQ(r.title, QString::fromUtf8("Otvoriť súbor"));
        // Description and pattern pairs separated by "|".
        EXPECT_EQ(r.filter, QString::fromUtf8("Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log|"
                                              "Kódované súbory (*.kod)|*.kod"));
        EXPECT_TRUE(r.mustExist);
        EXPECT_TRUE(r.hideReadOnly);
        ASSERT_EQ(platform.prompts.size(), 1u);
        EXPECT_EQ(platform.prompts[0].prompt,
                  QString::fromUtf8(c.method == Method::Ascii ? "Napíš ASCII kód (číslo 255 až -255) na dekódovanie:"
                                                              : "Napíš Xor kód (číslo 500 až -500) na dekódovanie:"));
        EXPECT_EQ(platform.prompts[0].title, QString::fromUtf8(c.method == Method::Ascii
                                                                   ? "ASCII kód na dekódovanie textu"
                                                                   : "Xor kód na dekódovanie textu"));
        // A file of a few bytes shows as 0 kB.
        EXPECT_EQ(form->lastFileLine->text(), QString::fromUtf8("Posledný súbor: ") + file + QStringLiteral(" (0 kB)"));
        // Mode 2 never enters the encoded state, so the status line says not encoded.
        EXPECT_EQ(status(), QString::fromUtf8(c.method == Method::Ascii ? "ASCII kód: nezakódované"
                                                                         : "Xor kód: nezakódované"));
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(bar().value(), 0);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(coding().encoded(), false);
        expectEnabled({m().mnuZakodovat, m().mnuDekodovat, m().mnuNew}, true);
        // The code typed at the prompt is kept as typed, including its sign.
        EXPECT_EQ(coding().typedCode(), QString::fromLatin1(c.code));
    }
}

// Cancelling the open dialog asks for no code. Cancelling at the code prompt is answered with an
// empty string.
TEST_F(DecodeFileTest, CancelAtEitherPromptGivesTheTextBack) {
    use(Method::Ascii, 2, true);
    writeFile(file, "Bc\r\n");
    setText("before");
    // Cancel in the file dialog.
    platform.fileAnswers.push_back(std::nullopt);
    decode();
    EXPECT_EQ(text(), "before");
    EXPECT_TRUE(platform.prompts.empty());
    // Cancel at the code prompt: the file was shown, then the old text comes back.
    openAndDecode(file, QString());
    EXPECT_EQ(text(), "before");
    EXPECT_EQ(platform.prompts.size(), 1u);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(platform.beeps, 0);
}

// 32769 bytes is one byte more than the 32768 allowed, so the file is refused before any code
// prompt. The size in the message is written with a thousands separator.
TEST_F(DecodeFileTest, FilesOfMoreThan32768BytesAreRefused) {
    use(Method::Ascii, 2, true);
    setText("before");
    writeFile(file, std::string(32769, 'b'));
    openAndDecode(file, QStringLiteral("1"));
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Súbor zaberá viac ako 32766 bajtov presne: 32,769 bajtov. A preto ho nie je možné otvoriť!",
                      MessageIcon::Warning, "Súbor zaberá viac ako 32 kB");
    EXPECT_EQ(text(), "before");
    EXPECT_TRUE(platform.prompts.empty());
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_FALSE(platform.busy);

    // A full text box and its line end is 32768 bytes.
    forget();
    writeFile(file, std::string(32766, 'b') + "\r\n");
    // 32766 b's shifted by 1 give 32766 a's once the line end is dropped.
    openAndDecode(file, QStringLiteral("1"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(text(), std::string(32766, 'a'));
}

TEST_F(DecodeFileTest, AnAsciiFileTooLongForTheTextBoxIsNotDecodedInItsPlace) {
    use(Method::Ascii, 2, true);
    setText("before");
    forget();
    // 32767 bytes pass the size check but, with no line end to drop, not the text box.
    writeFile(file, std::string(32767, 'b'));
    openAndDecode(file, QStringLiteral("1"));
    // This check also comes before the code prompt, so no prompt is recorded.
    expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning, "Textbox je zaplnený");
    EXPECT_EQ(text(), "before");
    EXPECT_TRUE(platform.prompts.empty());
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_EQ(bar().value(), 0);
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(platform.beeps, 0);
}

// A file holding only a line end is empty once the line end is dropped, and gets the same warning
// as an empty box.
TEST_F(DecodeFileTest, AnEmptyFileIsRefusedAndThePointerComesBack) {
    use(Method::Ascii, 2, true);
    writeFile(file, "\r\n");
    openAndDecode(file, QStringLiteral("1"));
    expectLastMessage("Pozor v textovom poli nemáš nič napísané!", MessageIcon::Warning, "Chybný text");
    EXPECT_FALSE(platform.busy);
}

TEST_F(DecodeFileTest, ACodeThatIsNotANumberIsRefusedAndTheEarlierTextComesBack) {
    use(Method::Ascii, 2, true);
    writeFile(file, "Bc\r\n");
    setText("before");
    openAndDecode(file, QStringLiteral("abc"));
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Neplatný ASCII kód!", MessageIcon::Warning, "Neplatný kód");
    EXPECT_EQ(text(), "before");
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_EQ(bar().value(), 0);
    EXPECT_FALSE(platform.busy);
    // A bad code only warns and the program goes on.
    EXPECT_FALSE(platform.exitStatus.has_value());
}

// B (66) decoded with 100 would give -34, 999 xor 1 gives 998, and a first number of 0 marks a
// file not coded by Xor. The file messages say "súbor" where mode 1 says "text".
TEST_F(DecodeFileTest, FailuresPutTheEarlierTextBack) {
    struct Case {
        Method method;
        std::string content;
        const char *code;
        const char *message;
        int maximum;
    };
    const Case cases[] = {
        {Method::Ascii, "Bc\r\n", "100",
         "Chyba, program nedokáže dekódovať súbor nachádzajú sa v ňom znaky, ktoré sa nedajú dekódovať číslom -100!", 1},
        {Method::Xor, " 64 999\r\n", "1",
         "Chyba, program nedokáže dekódovať súbor nachádzajú sa v ňom znaky, ktoré sa nedajú dekódovať číslom -1!", 1},
        {Method::Xor, " 0 64\r\n", "1", "Chyba, tento súbor nie je zakódovaný Xor kódom!", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        use(c.method, 2, true);
        writeFile(file, c.content);
        setText("before");
        forget();
        openAndDecode(file, QString::fromLatin1(c.code));
        ASSERT_EQ(platform.messages.size(), 1u);
        expectLastMessage(c.message, MessageIcon::Critical, "Chyba!");
        EXPECT_EQ(text(), "before");
        EXPECT_EQ(status(), QString::fromUtf8(c.method == Method::Ascii ? "ASCII kód: nezakódované"
                                                                         : "Xor kód: nezakódované"));
        EXPECT_EQ(bar().minimum(), 0);
        // In mode 2 the bar's maximum is 1 in every case, and the bar is reset to 0.
        EXPECT_EQ(bar().maximum(), c.maximum);
        EXPECT_EQ(bar().value(), 0);
        EXPECT_FALSE(platform.busy);
    }
}

} // namespace
