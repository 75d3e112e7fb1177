// "Nájsť zabudnutý kód…": the best codes of the coded text in a list, and the
// chosen one decodes exactly as F3 with that code: the same text, state,
// menus, code file and status line. Escape leaves everything as it was.

#include "CodingFixture.h"

#include "core/ascii_coder.h"
#include "core/roundtrip_check.h"
#include "core/xor_coder.h"
#include "platform/ListChooser.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <map>

namespace {

// What a user or another command could see of the program after a command.
struct Seen {
    // All fields take part in the defaulted equality below, so a search counts as matching F3 only
    // if every one of them agrees, down to the beep count and the message texts.
    std::string text;
    QString status, lastFile, typedCode;
    bool encoded = false, autoCoding = false, locked = false;
    std::string codeFile;
    int barMinimum = 0, barMaximum = 0, barValue = 0;
    std::map<QString, QString> items; // name -> enabled, checked, caption
    int beeps = 0;
    std::vector<QString> messages;

    // Compares member by member in declaration order; items is compared as a whole map, so an
    // action present in one snapshot and missing from the other also fails.
    bool operator==(const Seen &) const = default;
};

// GoogleTest calls this to print a Seen in a failed assertion. It prints only text, status, code,
// encoded flag, last file and beeps, so a mismatch in menus, bar or messages shows two
// identical-looking lines.
void PrintTo(const Seen &s, std::ostream *os) {
    *os << "text '" << s.text << "' status '" << s.status.toStdString() << "' code '" << s.typedCode.toStdString()
        << "' encoded " << s.encoded << " last '" << s.lastFile.toStdString() << "' beeps " << s.beeps;
}

enum class M { Ascii, Xor };

// One text to code and then search for. code is the decimal string typed for F3. The three flags
// are the coding options handed to setOptions, and in mode 2 also to the core encoder.
struct GuessCase {
    const char *name;
    M method;
    int mode;
    const char *plain; // UTF-8
    const char *code;
    bool enter, eof, autoNedek;
};

// Each case's own code is expected as the first row of the search list, for example "-500" for the
// Xor case with the lowest code. The names become test names through the generator at the end of
// the suite.
const GuessCase kCases[] = {
    {"SlovakAsciiNegative", M::Ascii, 1, "Zajtra ráno pôjdeme na výlet k jazeru.", "-20", true, true, true},
    {"SlovakAsciiMinusOneLinesCoded", M::Ascii, 1, "Milá Zuzka,\r\nďakujem za list.\r\nTvoja Eva", "-1", false, false, false},
    {"SlovakAsciiEofTriples", M::Ascii, 1, "Obed bude o dvanástej na terase.", "-6", true, true, false},
    {"SlovakAsciiFenced", M::Ascii, 1, "Heslo je <nekodovat>Kvet<nekodovat> do piatku, potom ho zmeníme.", "1", true,
     true, true},
    {"EnglishAsciiHighest", M::Ascii, 1, "The quick brown fox jumps over the lazy dog.", "133", true, false, false},
    {"CzechXorLowest", M::Xor, 1, "Když jsme dorazili na nádraží, vlak už odjížděl.", "-500", true, false, false},
    {"SlovakXorOneLinesCoded", M::Xor, 1, "Milá Zuzka,\r\nďakujem za list.\r\nTvoja Eva", "1", false, false, false},
    {"SlovakAsciiModeTwo", M::Ascii, 2, "Stretneme sa pri fontáne o siedmej večer.", "-13", true, true, true},
    {"CzechXorModeTwoHighest", M::Xor, 2, "Příliš žluťoučký kůň úpěl ďábelské ódy, a pak usnul.", "500", true, false,
     false},
};

class CodeSearchTest : public CodingFixture, public ::testing::WithParamInterface<GuessCase> {
protected:
    void SetUp() override { CodingFixture::SetUp(); }

    // prepare writes this path, and the file requests of both F3 and the search are answered with
    // it, so both commands read the one coded file.
    QString modeTwoFile() const { return temp.filePath(QStringLiteral("coded.kod")); }

    // A fresh window with the case's method, mode and options, holding the
    // case's text coded: encoded in mode 1, or as a coded file in mode 2.
    void prepare(const GuessCase &c) {
        makeForm();
        use(c.method == M::Ascii ? Method::Ascii : Method::Xor, c.mode, true);
        setOptions(c.enter, c.eof, c.autoNedek);
        const std::string plain = s(c.plain);
        if (c.mode == 1) {
            setText(plain);
            encode(QString::fromLatin1(c.code));
            ASSERT_TRUE(coding().encoded());
        } else {
            // In mode 2 the text is coded by the core coders, not through the window. The code
            // string is parsed as a double, so "-13" gives -13.0, and Xor takes only the Enter
            // option.
            const double code = std::stod(c.code);
            const auto coded = c.method == M::Ascii ? zk::asciiEncode(plain, code,
                                                                      {.enterPlain = c.enter,
                                                                       .eofProtection = c.eof,
                                                                       .autoNedekodovat = c.autoNedek})
                                                    : zk::xorEncode(plain, code, c.enter);
            ASSERT_TRUE(coded.ok());
            writeFile(modeTwoFile(), coded.text + "\r\n");
            // The box is given unrelated text, so the comparison with F3 shows whether the decoded
            // file text replaced it.
            setText(s("Pôvodný text"));
        }
        forget();
    }

    Seen seen() const {
        // The aggregate follows the field order of Seen; the two empty braces stand for items and
        // messages, which are filled in below.
        Seen v{text(), status(), form->lastFileLine->text(), coding().typedCode(), coding().encoded(),
               coding().autoCoding(), form->textBox->locked(), codeFile(), bar().minimum(), bar().maximum(),
               bar().value(), {}, platform.beeps, {}};
        // Only actions with an object name are recorded, keyed by that name.
        for (const QAction *a : form->findChildren<QAction *>())
            if (!a->objectName().isEmpty())
                v.items[a->objectName()] = QStringLiteral("%1 %2 %3").arg(a->isEnabled()).arg(a->isChecked()).arg(a->text());
        for (const auto &message : platform.messages) v.messages.push_back(message.text);
        return v;
    }

    // F3 with the case's code, as the user would run it.
    void decodeWithF3(const GuessCase &c) {
        // In mode 2, F3 opens the coded file and asks for the code, so both answers are queued
        // before decoding; in mode 1 nothing is queued here.
        if (c.mode == 2) {
            platform.fileAnswers.push_back(modeTwoFile());
            platform.inputAnswers.push_back(QString::fromLatin1(c.code));
        }
        decode();
    }

    // The search, choosing `row` (nothing: Escape).
    void search(const GuessCase &c, std::optional<int> row) {
        // Unlike F3, the search is answered only with the file, never with a code. The list answer
        // is the row index, or nullopt to act as Escape.
        if (c.mode == 2) platform.fileAnswers.push_back(modeTwoFile());
        platform.listAnswers.push_back(row);
        form->click(m().mnuNajstKod);
    }
};

// prepare runs twice so that F3 and the search each start from the same fresh window. The snapshot
// taken after F3 with the case's code is the expected result of choosing row 0.
TEST_P(CodeSearchTest, TheRightCodeComesFirstAndDecodesAsF3) {
    const GuessCase &c = GetParam();
    prepare(c);
    decodeWithF3(c);
    const Seen byF3 = seen();
    // F3 gives back the plain text, except that a text holding <nekodovat> fences is compared with
    // its asciiReference, which is what the fenced ASCII case decodes to.
    ASSERT_EQ(byF3.text, s(c.plain).find("<nekodovat>") == std::string::npos
                             ? s(c.plain)
                             : zk::asciiReference(s(c.plain)));

    prepare(c);
    search(c, 0);
    ASSERT_EQ(platform.lists.size(), 1u);
    const ListChoiceRequest &list = platform.lists.front();
    EXPECT_EQ(list.title, QString::fromUtf8("Nájsť zabudnutý kód"));
    EXPECT_EQ(list.headers, (QStringList{QStringLiteral("Kód"), QStringLiteral("Istota"), QString::fromUtf8("Začiatok textu")}));
    // The list offers exactly five candidate codes.
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(list.rows[0][0], QString::fromLatin1(c.code));
    // A short Czech text may be read as only "pravdepodobné"; a real text is never "neisté".
    EXPECT_NE(list.rows[0][1], QString::fromUtf8("neisté"));
    // The first line as decoding shows it: without its fences, then cut to 60 characters.
    EXPECT_EQ(list.rows[0][2], fromBytes(s(c.plain).substr(0, s(c.plain).find('\r'))).remove(QStringLiteral("<nekodovat>")).left(60));
    // Choosing row 0 must leave the window exactly as F3 did, so the search itself may add no
    // message or beep of its own.
    EXPECT_EQ(seen(), byF3);
}

TEST_P(CodeSearchTest, EscapeLeavesEverythingAsItWas) {
    const GuessCase &c = GetParam();
    prepare(c);
    // Snapshot taken before the search; Escape must leave every field of it unchanged.
    const Seen before = seen();
    search(c, std::nullopt);
    // The list is still shown once; only the choice is withheld.
    EXPECT_EQ(platform.lists.size(), 1u);
    // Mode 2 asked for the file, as F3 does, and changed nothing either.
    EXPECT_EQ(platform.fileRequests.size(), c.mode == 2 ? 1u : 0u);
    EXPECT_EQ(seen(), before);
}

// Each instance is named after GuessCase::name, so every name must be unique and valid as a test
// name.
INSTANTIATE_TEST_SUITE_P(Texts, CodeSearchTest, ::testing::ValuesIn(kCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

class CodeSearchStateTest : public CodingFixture {};

// Walks the window through plain, encoded, decoded, automatic coding and both modes. After each
// step it checks that the search item is enabled exactly when the decode item is.
TEST_F(CodeSearchStateTest, EnabledWhereDecodingIs) {
    const auto same = [this](const char *where) {
        EXPECT_EQ(m().mnuNajstKod->isEnabled(), m().mnuDekodovat->isEnabled()) << where;
    };
    same("mode 1, plain");
    EXPECT_FALSE(m().mnuNajstKod->isEnabled());
    setText("abc");
    encode(QStringLiteral("3"));
    same("mode 1, encoded");
    EXPECT_TRUE(m().mnuNajstKod->isEnabled());
    decode();
    same("mode 1, decoded");
    // Turning automatic coding on asks for a code, so the answer is queued before the click; the
    // second click turns it off without asking.
    platform.inputAnswers.push_back(QStringLiteral("5"));
    form->click(m().mnuAuto);
    same("automatic coding");
    EXPECT_TRUE(m().mnuNajstKod->isEnabled());
    form->click(m().mnuAuto);
    same("automatic coding off");
    use(Method::Xor, 2, true);
    same("mode 2");
    EXPECT_TRUE(m().mnuNajstKod->isEnabled());
    use(Method::Xor, 1, true);
    same("mode 1 again");
}

// The coded text is built byte by byte with asciiCodeTypedChar and code -9, the way automatic
// coding codes typed letters. The search must still rank -9 first, decode the box back to the
// plain text and end automatic coding.
TEST_F(CodeSearchStateTest, TextCodedWhileTypingIsReadWithTheSimplePass) {
    const std::string plain = s("Ahoj mami, prídem o piatej.");
    platform.inputAnswers.push_back(QStringLiteral("-9"));
    form->click(m().mnuAuto);
    ASSERT_TRUE(coding().autoCoding());
    std::string coded;
    for (const char ch : plain) coded += static_cast<char>(*zk::asciiCodeTypedChar(static_cast<unsigned char>(ch), -9));
    setText(coded);
    // The session's text is set to the same coded bytes as the box.
    session().setTex(coded);
    platform.listAnswers.push_back(0);
    form->click(m().mnuNajstKod);
    ASSERT_EQ(platform.lists.size(), 1u);
    EXPECT_EQ(platform.lists.front().rows[0][0], QStringLiteral("-9"));
    EXPECT_EQ(text(), plain);
    EXPECT_FALSE(coding().autoCoding());
}

// Two inputs that produce no list: an empty encoded box, and a mode 2 file that no code decodes.
// In both cases the list is never shown and the text and state stay as they were.
TEST_F(CodeSearchStateTest, NothingToSearchChangesNothing) {
    // An encoded text the user emptied: said as F3 says it, still encoded.
    setText("abc");
    encode(QStringLiteral("3"));
    // Emptying the box after encoding keeps the encoded flag, so the search is enabled but has
    // nothing to read.
    setText("");
    session().setTex("");
    forget();
    form->click(m().mnuNajstKod);
    expectLastMessage("Pozor v textovom poli nemáš nič napísané!", MessageIcon::Warning, "Chybný text");
    EXPECT_TRUE(coding().encoded());
    EXPECT_TRUE(platform.lists.empty());
    // A file no code decodes (the first number 0).
    use(Method::Xor, 2, true);
    const QString path = temp.filePath(QStringLiteral("zero.kod"));
    writeFile(path, " 0 65 66\r\n");
    setText("kept");
    forget();
    platform.fileAnswers.push_back(path);
    form->click(m().mnuNajstKod);
    expectLastMessage("Tento text nedekóduje žiadny kód.", MessageIcon::Information, "Nájsť zabudnutý kód");
    EXPECT_EQ(text(), "kept");
    EXPECT_TRUE(platform.lists.empty());
    // After the failed search the status line still reports Xor as not encoded.
    EXPECT_EQ(status(), QString::fromUtf8("Xor kód: nezakódované"));
}

// The real list window, with real keys.
class ListChooserTest : public MainWindowFixture {};

// Three runs of the real dialog. The first starts at row 0, and Down then Return accepts row 1.
// The second rejects on Escape. The third has no rows, so the OK button is disabled and the chosen
// row is -1.
TEST_F(ListChooserTest, EnterTakesTheChosenRowAndEscapeNone) {
    ListChoiceRequest request{QStringLiteral("Nájsť"), QStringLiteral("Vyber:"), {QStringLiteral("Kód"), QStringLiteral("Text")},
                              {{QStringLiteral("7"), QStringLiteral("Ahoj")}, {QStringLiteral("8"), QStringLiteral("@gni")}},
                              QStringLiteral("&Dekódovať")};
    {
        ListChooser chooser(request);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        EXPECT_EQ(chooser.chosenRow(), 0);
        QSignalSpy accepted(&chooser, &QDialog::accepted);
        QTest::keyClick(chooser.list(), Qt::Key_Down);
        QTest::keyClick(chooser.list(), Qt::Key_Return);
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(chooser.chosenRow(), 1);
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
    }
    {
        ListChooser chooser(request);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        QSignalSpy rejected(&chooser, &QDialog::rejected);
        QTest::keyClick(chooser.list(), Qt::Key_Escape);
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_EQ(chooser.result(), QDialog::Rejected);
    }
    {
        request.rows.clear();
        ListChooser chooser(request);
        const auto *buttons = chooser.findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_FALSE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
        EXPECT_EQ(chooser.chosenRow(), -1);
    }
}

} // namespace
