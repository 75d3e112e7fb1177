// Encoding through the window: prompts, refusals, failures, the encoded
// state of mode 1 and the coded file of mode 2.

#include "CodingFixture.h"

#include <QDir>

namespace {

// Holds the exact prompt texts and a check that a run which did not encode left everything plain.
class EncodeTest : public CodingFixture {
protected:
    // The two lines of the ASCII prompt are separated by two carriage returns and are compared
    // exactly.
    const QString asciiPrompt = QString::fromUtf8(
        "Napíš ASCII kód (číslo 255 až -255) na zakódovanie:\r\rOdporúčam dávať čísla v rozpätí 10 až -20.");
    const QString xorPrompt = QString::fromUtf8("Napíš Xor kód (číslo 500 až -500) na zakódovanie:");

    QString plainStatus(Method method) const {
        return QString::fromUtf8(method == Method::Ascii ? "ASCII kód: nezakódované" : "Xor kód: nezakódované");
    }
    // Nothing of the text, the state or the menus moved.
    void expectStillPlain(const std::string &plain, Method method) {
        EXPECT_EQ(text(), plain);
        EXPECT_EQ(status(), plainStatus(method));
        EXPECT_EQ(coding().encoded(), false);
        EXPECT_FALSE(coding().lockOwed());
        EXPECT_FALSE(form->textBox->locked());
        expectEnabled({m().mnuZakodovat, m().mnuMod1, m().mnuMod2, m().mnuASCII, m().mnuXor}, true);
        EXPECT_FALSE(platform.busy);
        EXPECT_FALSE(platform.exitStatus.has_value());
    }
};

// Worked cases: "Ab" + 1 = "Bc"; "A\r\nz" - 1 keeps the line end; Xor "AB" with 1 is " 64 67"; and
// 65 xor -5 is -70, since two's complement keeps the sign bit.
TEST_F(EncodeTest, ModeOneEntersTheEncodedStateAndDecodingLeavesIt) {
    struct Case {
        Method method;
        bool typingAllowed;
        const char *code;
        std::string plain;
        std::string coded;
    };
    const Case cases[] = {
        {Method::Ascii, true, "1", "Ab", "Bc"},
        {Method::Ascii, false, "-1", "A\r\nz", "@\r\ny"},
        {Method::Xor, true, "1", "AB", " 64 67"},
        {Method::Xor, false, "-5", "A", " -70"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain);
        use(c.method, 1, c.typingAllowed);
        // With the code file gone, codeFile() reads "<missing>" unless the run writes one, which
        // only Xor does.
        QFile::remove(codeFilePath());
        setText(c.plain);
        forget();

        encode(QString::fromLatin1(c.code));
        ASSERT_EQ(platform.prompts.size(), 1u);
        EXPECT_EQ(platform.prompts[0].prompt, c.method == Method::Ascii ? asciiPrompt : xorPrompt);
        EXPECT_EQ(platform.prompts[0].title, QString::fromUtf8(c.method == Method::Ascii
                                                                   ? "ASCII kód na zakódovanie textu"
                                                                   : "Xor kód na zakódovanie textu"));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(text(), c.coded);
        EXPECT_EQ(session().tex(), c.coded);
        EXPECT_EQ(status(), QString::fromUtf8(c.method == Method::Ascii ? "ASCII kód: " : "Xor kód: ") +
                                QString::fromLatin1(c.code));
        EXPECT_EQ(coding().encoded(), true);
        // A lock is owed after every mode-1 encode, but the box is locked only when typing is not
        // allowed.
        EXPECT_TRUE(coding().lockOwed());
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_FALSE(platform.busy);
        // The busy pointer went on at least once during the run and is off again at the end.
        EXPECT_GT(platform.busyChanges, 0);
        EXPECT_EQ(bar().maximum(), int(c.plain.size())); // the bar stays full
        EXPECT_EQ(bar().value(), int(c.plain.size()));
        EXPECT_EQ(codeFile(), c.method == Method::Xor ? c.coded + "\r\n" : "<missing>");

        const Menus &mm = m();
        // In the encoded state the fence item names the decoding marker; the ampersand marks its
        // accelerator letter.
        EXPECT_EQ(mm.mnuNekod->text(), QString::fromUtf8("Vložiť <nedekodov&at>"));
        expectEnabled({mm.mnuDekodovat, mm.mnuNew}, true);
        expectEnabled({mm.mnuZakodovat, mm.mnuEOF, mm.mnuEnter, mm.mnuAuto, mm.mnuMod1, mm.mnuMod2, mm.mnuASCII,
                       mm.mnuXor, mm.mnuP, mm.mnuDiak, mm.mnuDiak2, mm.mnuDatum, mm.mnuCas, mm.mnuDelete, mm.mnuVyb,
                       mm.mnuVyb2},
                      false);
        EXPECT_EQ(form->textBox->locked(), !c.typingAllowed);
        if (c.typingAllowed) {
            expectEnabled({mm.mnuSpat, mm.mnuPaste, mm.mnuOpen, mm.mnuKod, mm.mnuRiadky}, true);
            // The fence item stays usable only for ASCII, which is the only method here that keeps
            // fenced text.
            EXPECT_EQ(mm.mnuNekod->isEnabled(), c.method == Method::Ascii);
        } else {
            expectEnabled({mm.mnuSpat, mm.mnuPaste, mm.mnuOpen, mm.mnuNekod, mm.mnuRiadky}, false);
        }

        forget();
        decode();
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(platform.prompts.empty()); // mode 1 decodes with the code in force
        EXPECT_EQ(text(), c.plain);
        EXPECT_EQ(status(), plainStatus(c.method));
        EXPECT_EQ(coding().encoded(), false);
        EXPECT_FALSE(form->textBox->locked());
        // The decode run, started after forget, beeps once as the encode did.
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(bar().value(), 0);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(mm.mnuNekod->text(), QString::fromUtf8("Vložiť <nekodov&at>"));
        expectEnabled({mm.mnuZakodovat, mm.mnuRiadky, mm.mnuEnter, mm.mnuMod1, mm.mnuMod2, mm.mnuASCII, mm.mnuXor,
                       mm.mnuP, mm.mnuDiak, mm.mnuDiak2, mm.mnuDatum, mm.mnuCas, mm.mnuOpen, mm.mnuPaste,
                       mm.mnuDelete, mm.mnuSpat, mm.mnuVyb, mm.mnuVyb2},
                      true);
        expectEnabled({mm.mnuDekodovat, mm.mnuKod, mm.mnuNew}, false);
        // The fence, auto-fence and end-of-file items are enabled only for ASCII in the plain
        // state.
        expectEnabled({mm.mnuNekod, mm.mnuAuto, mm.mnuEOF}, c.method == Method::Ascii);
        // The code file keeps the coded numbers: decoding never writes the plain text there.
        if (c.method == Method::Xor) {
            EXPECT_EQ(codeFile(), c.coded + "\r\n");
        }
    }
}

// Each case encodes in mode 1 with the enter, end-of-file and auto-fence options set through the
// menu, and compares the coded text.
TEST_F(EncodeTest, TheCodingOptionsAreReadFromTheMenu) {
    struct Case {
        Method method;
        bool enter, eof, autoNedek;
        const char *code;
        std::string plain;
        std::string coded;
        bool warns = false; // does not decode back: encoded after "Áno"
    };
    const std::string x = "x<nekodovat>y<nekodovat>z";
    // With auto-fence on, fenced text is kept and the markers become decoding markers; off, the
    // markers are dropped, so "yy{" will not decode back and a question is asked. The enter option
    // keeps "\r\n", or when off shifts it to 12 and 9. With 2.5, A and B give 67.5 and 68.5, which
    // both round to 68, "DD". Xor accepts 0 and 500 (65 xor 500 = 437).
    const Case cases[] = {
        {Method::Ascii, true, true, true, "1", x, "y<nedekodovat>y<nedekodovat>{"},
        {Method::Ascii, true, true, false, "1", x, "yy{", true},
        {Method::Ascii, true, true, true, "1", "a<nekodovat>bc", "b<nedekodovat>bc"},
        {Method::Ascii, true, true, true, "1", "\x19", "(\x1B)"},
        {Method::Ascii, true, false, true, "1", "\x19", "\x1A"},
        {Method::Ascii, true, true, true, "-1", "A\r\n", "@\r\n"},
        {Method::Ascii, false, true, true, "-1", "A\r\n", "@\x0C\x09"},
        {Method::Ascii, true, true, true, "2.5", "AB", "DD", true}, // each sum rounded, halves to even
        {Method::Xor, true, true, true, "1", "A\r\nB", " 64 12\r\n 11 67"},
        {Method::Xor, false, true, true, "1", "A\r\nB", " 64 12 11 67"},
        {Method::Xor, true, true, true, "0", "AB", " 65 66"},
        {Method::Xor, true, true, true, "2.5", "A", " 67"}, // the code rounded to 2
        {Method::Xor, true, true, true, "500", "A", " 437"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain + " with " + c.code);
        use(c.method, 1, true);
        setOptions(c.enter, c.eof, c.autoNedek);
        setText(c.plain);
        forget();
        // Questions from the previous case are cleared and a yes is queued, so a warning case can
        // go on to encode.
        platform.questions.clear();
        platform.yesNoAnswers = {true};
        encode(QString::fromLatin1(c.code));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(platform.questions.size(), c.warns ? 1u : 0u);
        EXPECT_EQ(text(), c.coded);
        // New returns to the plain state so the next case can change the options and encode.
        form->click(m().mnuNew);
    }
}

// ASCII refuses 0 and anything outside 255 to -255, and so also 501. Xor refuses anything past 500
// either way, as well as exponents, a fraction that rounds past 500 and a doubled sign. Neither
// takes a comma or a blank entry.
TEST_F(EncodeTest, InvalidCodesAreRefused) {
    struct Case {
        Method method;
        const char *code;
    };
    const Case cases[] = {
        {Method::Ascii, "0"},    {Method::Ascii, "256"},  {Method::Ascii, "-256"}, {Method::Ascii, "501"},
        {Method::Ascii, "abc"},  {Method::Ascii, "0.0"},  {Method::Ascii, "1,5"},  {Method::Ascii, " "},
        {Method::Xor, "501"},    {Method::Xor, "-501"},   {Method::Xor, "abc"},    {Method::Xor, "1e2"},
        {Method::Xor, "500.5"},  {Method::Xor, "--1"},
    };
    for (int mode : {1, 2}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.code) + " in mode " + std::to_string(mode));
            use(c.method, mode, true);
            // Removed so "<missing>" shows that a refused code writes no code file in either mode.
            QFile::remove(codeFilePath());
            setText("Ab");
            forget();
            encode(QString::fromLatin1(c.code));
            ASSERT_EQ(platform.messages.size(), 1u);
            expectLastMessage(c.method == Method::Ascii ? "Neplatný ASCII kód!" : "Neplatný Xor kód!",
                              MessageIcon::Warning, "Neplatný kód");
            // The refused entry is kept as typed.
            EXPECT_EQ(coding().typedCode(), QString::fromLatin1(c.code));
            expectStillPlain("Ab", c.method);
            EXPECT_TRUE(platform.fileRequests.empty());
            EXPECT_EQ(codeFile(), "<missing>");
        }
    }
}

TEST_F(EncodeTest, AnEmptyEntryOrCancelOnlyResetsTheStatusLine) {
    for (int mode : {1, 2}) {
      for (Method method : {Method::Ascii, Method::Xor}) {
        use(method, mode, true);
        setText("Ab");
        forget();
        // With no queued answer the prompt acts as Cancel, and the kept typed code is then empty.
        form->click(m().mnuZakodovat); // no answer queued: Cancel
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(coding().typedCode(), QString());
        EXPECT_TRUE(platform.fileRequests.empty());
        expectStillPlain("Ab", method);
      }
    }
}

TEST_F(EncodeTest, AnEmptyTextIsRefused) {
    for (Method method : {Method::Ascii, Method::Xor}) {
        use(method, 1, true);
        setText("");
        forget();
        // The code is valid, so the refusal comes from the empty box alone.
        encode(QStringLiteral("1"));
        ASSERT_EQ(platform.messages.size(), 1u);
        expectLastMessage("V textboxe nemáš napísaný žiadny text na zakódovanie.", MessageIcon::Warning,
                          "Žiadny text");
        expectStillPlain("", method);
    }
}

TEST_F(EncodeTest, ACharacterThatCannotBeShiftedStopsTheRun) {
    struct Case {
        const char *code;
        std::string plain;
    };
    // -65 on A gives 0, 200 on z gives 322; both refused, in both modes.
    for (const Case &c : {Case{"-65", "BA"}, Case{"200", "az"}}) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(std::string(c.code) + " in mode " + std::to_string(mode));
            use(Method::Ascii, mode, true);
            setText(c.plain);
            forget();
            encode(QString::fromLatin1(c.code));
            ASSERT_EQ(platform.messages.size(), 1u);
            expectLastMessage((std::string("V texte sa vyskytol znak, ktorý sa nedá zakódovať týmto číslom (") +
                               c.code + "). Preto zadaj radšej menšie číslo.")
                                  .c_str(),
                              MessageIcon::Warning, "Veľké číslo");
            expectStillPlain(c.plain, Method::Ascii);
            // The refusal comes before the bar moves, before any beep and, in mode 2, before the
            // save dialog.
            EXPECT_EQ(bar().value(), 0);
            EXPECT_EQ(platform.beeps, 0);
            EXPECT_TRUE(platform.fileRequests.empty());
        }
    }
}

TEST_F(EncodeTest, AResultLongerThanTheTextBoxIsRefusedInBothModes) {
    // Every x costs four characters with the Xor code 1 (" 121").
    const std::string plain(10000, 'x');
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        use(Method::Xor, mode, true);
        setText(plain);
        forget();
        encode(QStringLiteral("1"));
        ASSERT_EQ(platform.messages.size(), 1u);
        expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning, "Textbox je zaplnený");
        expectStillPlain(plain, Method::Xor);
        EXPECT_EQ(bar().minimum(), 0);
        EXPECT_EQ(bar().maximum(), 1);
        EXPECT_EQ(bar().value(), 0);
        EXPECT_TRUE(platform.fileRequests.empty());
        // The code file was written before the length was checked.
        EXPECT_EQ(codeFile().size(), 40002u);
    }
}

TEST_F(EncodeTest, XorWarnsAndStaysPlainWhenTheCodeFileCannotBeWritten) {
    // A folder where the code file belongs, and a file where its folder belongs.
    const QString fileAsFolder = temp.filePath(QStringLiteral("not-a-folder"));
    writeFile(fileAsFolder, "kept");
    struct Case {
        const char *name;
        QString folder; // the data folder
        const char *reason;
    };
    const Case cases[] = {
        {"de.kod is a folder", paths.dataDir, "Je to priečinok"},
        {"the data folder is a file", fileAsFolder + QStringLiteral("/Zakrutnik"), "Časť cesty nie je priečinok"},
    };
    // Makes the code file's own path a folder, under the original data folder.
    ASSERT_TRUE(QDir().mkpath(codeFilePath()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        paths.dataDir = c.folder;
        // A new window so that it picks up the changed data folder.
        makeForm();
        for (int mode : {1, 2}) {
            SCOPED_TRACE(mode);
            use(Method::Xor, mode, false);
            setText("AB");
            forget();
            encode(QStringLiteral("1"));
            ASSERT_EQ(platform.messages.size(), 1u);
            // The reason shown follows from what stands in the way: a folder where the file
            // belongs, or a file where a folder belongs.
            expectNotSaved(codeFilePath(), c.reason);
            expectStillPlain("AB", Method::Xor);
            EXPECT_EQ(bar().value(), 0);
            EXPECT_EQ(session().tex(), "AB");
            EXPECT_TRUE(platform.fileRequests.empty()); // mode 2 saves nothing either
        }
    }
    // Neither obstacle was replaced by the failed writes.
    EXPECT_EQ(readFile(fileAsFolder), "kept");
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("data/Zakrutnik/de.kod"))).isDir());
}

// With the data folder removed, encoding creates it and then writes the code file.
TEST_F(EncodeTest, TheDataFolderIsCreatedForTheCodeFile) {
    QDir(paths.dataDir).removeRecursively();
    use(Method::Xor, 1, true);
    setText("A");
    encode(QStringLiteral("1"));
    EXPECT_EQ(codeFile(), " 64\r\n");
}

// Encoding in mode 2, which writes the coded text to coded.kod in the temporary folder through the
// save dialog.
class EncodeToFileTest : public EncodeTest {
protected:
    void SetUp() override {
        EncodeTest::SetUp();
        target = temp.filePath(QStringLiteral("coded.kod"));
    }
    QString target;
};

// The saved file gets a line end after the coded text. Mode 2 leaves the window plain but enables
// decoding and New, and Xor still writes its code file.
TEST_F(EncodeToFileTest, ModeTwoWritesTheCodedFileAndStaysPlain) {
    struct Case {
        Method method;
        std::string plain;
        std::string coded;
    };
    for (const Case &c : {Case{Method::Ascii, "Ab\r\nc", "Bc\r\nd"}, Case{Method::Xor, "AB", " 64 67"}}) {
        SCOPED_TRACE(c.plain);
        use(c.method, 2, false);
        setText(c.plain);
        forget();
        platform.fileAnswers.push_back(target);
        encode(QStringLiteral("1"));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(readFile(target), c.coded + "\r\n");
        ASSERT_EQ(platform.fileRequests.size(), 1u);
        const FileDialogRequest &r = platform.fileRequests[0];
        EXPECT_EQ(r.title, QString::fromUtf8("Uložiť súbor ako"));
        EXPECT_EQ(r.filter, QString::fromUtf8("Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log|"
                                              "Kódované súbory (*.kod)|*.kod"));
        EXPECT_TRUE(r.askBeforeOverwrite);
        EXPECT_EQ(form->lastFileLine->text(), QString::fromUtf8("Posledný súbor: ") + target + QStringLiteral(" (0 kB)"));
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(bar().value(), 0);
        expectStillPlain(c.plain, c.method);
        expectEnabled({m().mnuDekodovat, m().mnuNew}, true);
        EXPECT_EQ(codeFile(), c.method == Method::Xor ? c.coded + "\r\n" : "<missing>");
    }
}

TEST_F(EncodeToFileTest, TheSizeInTheLastFileLineIsInKilobytes) {
    use(Method::Ascii, 2, true);
    setText(std::string(3 * 1024 + 600, 'a')); // 3672 bytes with the line end: 3.59 kB
    platform.fileAnswers.push_back(target);
    encode(QStringLiteral("1"));
    // Small files show 0 kB, so the size is rounded rather than always raised to the next
    // kilobyte.
    EXPECT_EQ(form->lastFileLine->text(), QString::fromUtf8("Posledný súbor: ") + target + QStringLiteral(" (4 kB)"));
}

TEST_F(EncodeToFileTest, CancelInTheSaveDialogEndsQuietly) {
    use(Method::Ascii, 2, true);
    setText("Ab");
    const QString lastFile = form->lastFileLine->text();
    forget();
    // A cancelled save dialog answers with no name at all, unlike the empty name in the next test.
    platform.fileAnswers.push_back(std::nullopt);
    encode(QStringLiteral("1"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.fileRequests.size(), 1u);
    // The last file line keeps what it showed before.
    EXPECT_EQ(form->lastFileLine->text(), lastFile);
    EXPECT_EQ(bar().value(), 0);
    expectStillPlain("Ab", Method::Ascii);
}

TEST_F(EncodeToFileTest, AnEmptyFileNameIsReported) {
    use(Method::Ascii, 2, true);
    setText("Ab");
    forget();
    // An accepted dialog with an empty name is reported, where a cancel is not.
    platform.fileAnswers.push_back(QString());
    encode(QStringLiteral("1"));
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Nezadal si meno súbora!", MessageIcon::Warning, "Chýbný názov");
    EXPECT_EQ(bar().value(), 0);
    expectStillPlain("Ab", Method::Ascii);
}

TEST_F(EncodeToFileTest, AFailedWriteIsSaidAndKeepsWhatWasThere) {
    use(Method::Ascii, 2, true);
    setText("Ab");
    // A file cannot be written over a folder, nor into a folder that is missing.
    ASSERT_TRUE(QDir().mkpath(target));
    writeFile(target + QStringLiteral("/inside.txt"), "kept");
    const std::pair<QString, const char *> cases[] = {
        {target, "Je to priečinok"},
        {temp.filePath(QStringLiteral("missing/coded.kod")), "Priečinok neexistuje"},
    };
    for (const auto &[path, reason] : cases) {
        forget();
        const QString lastFile = form->lastFileLine->text();
        platform.fileAnswers.push_back(path);
        encode(QStringLiteral("1"));
        ASSERT_EQ(platform.messages.size(), 1u);
        expectNotSaved(path, reason);
        EXPECT_EQ(form->lastFileLine->text(), lastFile);
        EXPECT_EQ(bar().value(), 0);
        expectStillPlain("Ab", Method::Ascii);
    }
    // The failed write left the folder's contents untouched.
    EXPECT_EQ(readFile(target + QStringLiteral("/inside.txt")), "kept");
}

} // namespace
