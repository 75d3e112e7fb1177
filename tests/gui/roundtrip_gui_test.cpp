// The check before encoding: a text that would not decode back is encoded
// only after the warning and "Áno"; "Nie" leaves everything as it was.

#include "CodingFixture.h"

#include <QDir>
#include <QTest>

#include <vector>

namespace {

class RoundTripWarningTest : public CodingFixture {
protected:
    void SetUp() override {
        CodingFixture::SetUp();
        // The file offered to the save dialog in mode 2. The tests check that it receives the
        // coded text, or that it is left alone.
        target = temp.filePath(QStringLiteral("coded.kod"));
        QDir().mkpath(paths.dataDir); // for an earlier code file
    }

    // Everything the menus show: enabled, checked and caption of every item.
    struct MenuItem {
        QString name;
        bool enabled;
        bool checked;
        QString caption;
        // The defaulted comparison lets two snapshots be compared field by field with ==.
        bool operator==(const MenuItem &) const = default;
    };
    // Snapshot of every action under the form, in findChildren order. Two snapshots of the same
    // form, with no action added in between, line up entry by entry, so == catches any change of
    // enabled state, check or caption.
    std::vector<MenuItem> menuState() const {
        std::vector<MenuItem> items;
        for (const QAction *a : form->findChildren<QAction *>())
            items.push_back({a->objectName(), a->isEnabled(), a->isChecked(), a->text()});
        return items;
    }

    // Encodes with the answer "Áno" or "Nie" queued for a warning.
    void encodeAnswering(const QString &code, bool yes) {
        // The queue is replaced, not appended to, so no leftover answer from earlier steps can
        // answer this warning.
        platform.yesNoAnswers = {yes};
        encode(code);
    }

    // Exactly one question, with the warning title, the warning icon and the given text.
    void expectWarning(const char *utf8Text) const {
        ASSERT_EQ(platform.questions.size(), 1u);
        const auto &q = platform.questions.front();
        EXPECT_EQ(q.title, QString::fromUtf8("Text sa nedá presne dekódovať"));
        EXPECT_EQ(q.icon, MessageIcon::Warning);
        EXPECT_EQ(q.text, QString::fromUtf8(utf8Text));
        // The question came with the normal pointer.
        EXPECT_TRUE(platform.messages.empty());
    }

    QString target;
};

TEST_F(RoundTripWarningTest, AReversibleTextEncodesWithoutAQuestion) {
    struct Case {
        Method method;
        int mode;
        std::string plain;
        std::string coded;
    };
    // The fence with automatic <nedekodovat> is the program's normal use of
    // fences: it comes back, so it does not warn.
    const Case cases[] = {
        {Method::Ascii, 1, "Ahoj <nekodovat>Jana<nekodovat> svet\r\n", "Bipk!<nedekodovat>Jana<nedekodovat>!twfu\r\n"},
        {Method::Xor, 1, "AB\r\n", " 64 67 12\r\n 11"},
        {Method::Ascii, 2, "Ab\r\nc", "Bc\r\nd"},
        {Method::Xor, 2, "AB", " 64 67"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain);
        // The third argument is whether typing is allowed while the text is encoded.
        use(c.method, c.mode, true);
        setText(c.plain);
        forget();
        platform.questions.clear();
        // Mode 2 writes to a file picked in a save dialog, so the target is queued as its answer.
        // Mode 1 asks for no file.
        if (c.mode == 2) platform.fileAnswers.push_back(target);
        encode(QStringLiteral("1"));
        EXPECT_TRUE(platform.questions.empty());
        EXPECT_TRUE(platform.messages.empty());
        // A completed encoding beeps once, so one beep with no question shows the check let the
        // text through.
        EXPECT_EQ(platform.beeps, 1);
        if (c.mode == 1) {
            // ASCII code 1 raises each code by one: "Ahoj" becomes "Bipk" and a space becomes "!".
            // The fenced "Jana" stays, and the fences become <nedekodovat>. With Xor 1, "AB\r\n"
            // gives 65^1=64, 66^1=67, 13^1=12 and 10^1=11.
            EXPECT_EQ(text(), c.coded);
            EXPECT_TRUE(coding().encoded());
            // Vynulovať clears the encoded state so the next case starts from plain text.
            form->click(m().mnuNew);
        } else {
            // Mode 2 leaves the box plain and writes the coded text plus CRLF to the file. For
            // example, Xor 1 on "AB" gives " 64 67\r\n".
            EXPECT_EQ(readFile(target), c.coded + "\r\n");
            EXPECT_EQ(text(), c.plain);
        }
    }
}

TEST_F(RoundTripWarningTest, TheWarningNamesPositionExcerptAndReason) {
    use(Method::Ascii, 1, true);
    setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/false);
    // The position counts from 1: a and b are 1 and 2, the 11-character <nekodovat> takes 3 to 13,
    // and c is the 14th character.
    setText("ab<nekodovat>c<nekodovat>");
    encodeAnswering(QStringLiteral("1"), false);
    expectWarning("Dekódovaný text by sa líšil od pôvodného, prvý rozdiel je na 14. znaku:\n"
                  "…b<nekodovat>[c]<nekodovat>\n"
                  "Príčina: značka <nekodovat> bez automatického <nedekodovat>\n"
                  "\n"
                  "Chceš text napriek tomu zakódovať?");

    platform.questions.clear();
    use(Method::Xor, 1, true);
    setText(s("Ahoj"));
    // 'A' has code 65, equal to the Xor code, which is the case the reason names.
    encodeAnswering(QStringLiteral("65"), false);
    expectWarning("Dekódovaný text by sa líšil od pôvodného, prvý rozdiel je na 1. znaku:\n"
                  "[A]hoj\n"
                  "Príčina: prvý znak textu má kód rovný Xor kódu, dekódovanie text odmietne\n"
                  "\n"
                  "Chceš text napriek tomu zakódovať?");

    // Characters outside ASCII and control codes are shown as they are meant.
    platform.questions.clear();
    use(Method::Ascii, 1, true);
    setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/true);
    // The form feed, code 12, is the 6th character. Raised by one it becomes 13, a CR, which
    // decoding would read as a line end.
    setText(s("Žltý\r\x0C\x09kôň"));
    encodeAnswering(QStringLiteral("1"), false);
    expectWarning("Dekódovaný text by sa líšil od pôvodného, prvý rozdiel je na 6. znaku:\n"
                  "Žltý«CR»[«12»]«TAB»kôň\n"
                  "Príčina: znak sa zakóduje na CR alebo LF a dekódovanie ho prečíta ako koniec riadka\n"
                  "\n"
                  "Chceš text napriek tomu zakódovať?");
}

TEST_F(RoundTripWarningTest, NoInModeOneLeavesTextStateMenusAndCodeFile) {
    struct Case {
        Method method;
        std::string plain;
        const char *code;
        bool typingAllowed;
    };
    const Case cases[] = {
        {Method::Ascii, "x<nekodovat>y", "1", true},
        {Method::Ascii, "AB", "2.5", false},
        {Method::Xor, "AB", "65", true},
        {Method::Xor, "AB", "65", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain + " with " + c.code);
        use(c.method, 1, c.typingAllowed);
        setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/false);
        setText(c.plain);
        // The code file is filled beforehand so the test can see that a refused encoding leaves it
        // untouched.
        writeFile(codeFilePath(), "earlier numbers\r\n");
        // Set to a known value before the encoding and checked again after it.
        coding().nekodovat = 0;
        const auto menus = menuState();
        const QString statusBefore = status();
        const QString lastFile = form->lastFileLine->text();
        forget();
        platform.questions.clear();

        encodeAnswering(QString::fromLatin1(c.code), false);

        EXPECT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(text(), c.plain);
        EXPECT_EQ(session().tex(), c.plain);
        EXPECT_FALSE(coding().encoded());
        EXPECT_FALSE(coding().lockOwed());
        EXPECT_EQ(coding().nekodovat, 0);
        EXPECT_FALSE(form->textBox->locked());
        EXPECT_TRUE(menuState() == menus);
        EXPECT_EQ(status(), statusBefore);
        EXPECT_EQ(form->lastFileLine->text(), lastFile);
        EXPECT_EQ(codeFile(), "earlier numbers\r\n");
        // The progress bar never moved: a refusal leaves before any work starts.
        EXPECT_EQ(bar().value(), 0);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(platform.fileRequests.empty());
    }
}

TEST_F(RoundTripWarningTest, NoInModeTwoAsksForNoFileAndLeavesTheOldOne) {
    for (const Method method : {Method::Ascii, Method::Xor}) {
        SCOPED_TRACE(method == Method::Ascii ? "ASCII" : "Xor");
        use(method, 2, true);
        setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/false);
        const std::string plain = method == Method::Ascii ? "x<nekodovat>y" : "AB";
        setText(plain);
        writeFile(target, "an earlier coded text\r\n");
        writeFile(codeFilePath(), "earlier numbers\r\n");
        const auto menus = menuState();
        const QString lastFile = form->lastFileLine->text();
        forget();
        platform.questions.clear();
        // An answer is ready, yet fileRequests must stay empty, which shows the save dialog was
        // never opened.
        platform.fileAnswers.push_back(target);

        encodeAnswering(QString::fromLatin1(method == Method::Ascii ? "1" : "65"), false);

        EXPECT_EQ(platform.questions.size(), 1u);
        EXPECT_TRUE(platform.fileRequests.empty());
        EXPECT_EQ(readFile(target), "an earlier coded text\r\n");
        EXPECT_EQ(codeFile(), "earlier numbers\r\n");
        EXPECT_EQ(text(), plain);
        EXPECT_TRUE(menuState() == menus);
        EXPECT_EQ(form->lastFileLine->text(), lastFile);
        EXPECT_EQ(status(), QString::fromUtf8(method == Method::Ascii ? "ASCII kód: nezakódované"
                                                                      : "Xor kód: nezakódované"));
        EXPECT_EQ(bar().value(), 0);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(platform.beeps, 0);
        // Drops the unused answer so the next method starts with an empty queue.
        platform.fileAnswers.clear();
    }
}

TEST_F(RoundTripWarningTest, YesEncodesAsWithoutTheCheck) {
    // Mode 1: the coded text, the encoded state and, for Xor, the code file.
    use(Method::Ascii, 1, false);
    setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/false);
    // With automatic <nedekodovat> off, the fences are dropped. x becomes y, the fenced y stays,
    // and z becomes {, giving "yy{".
    setText("x<nekodovat>y<nekodovat>z");
    encodeAnswering(QStringLiteral("1"), true);
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(text(), "yy{");
    EXPECT_TRUE(coding().encoded());
    // Typing while encoded is not allowed here, so the encoded box is locked.
    EXPECT_TRUE(form->textBox->locked());
    EXPECT_EQ(status(), QString::fromUtf8("ASCII kód: 1"));
    EXPECT_EQ(bar().value(), bar().maximum());
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(platform.busy);
    form->click(m().mnuNew);

    platform.questions.clear();
    use(Method::Xor, 1, true);
    setText("AB");
    encodeAnswering(QStringLiteral("65"), true);
    EXPECT_EQ(platform.questions.size(), 1u);
    // Xor 65: 65^65 = 0 and 66^65 = 3.
    EXPECT_EQ(text(), " 0 3");
    EXPECT_EQ(codeFile(), " 0 3\r\n");
    EXPECT_TRUE(coding().encoded());
    EXPECT_EQ(status(), QString::fromUtf8("Xor kód: 65"));
    form->click(m().mnuNew);

    // Mode 2: the question, then the save dialog and the file.
    platform.questions.clear();
    use(Method::Ascii, 2, true);
    setText("x<nekodovat>y");
    forget();
    platform.fileAnswers.push_back(target);
    // In mode 2 the question comes first and the save dialog after it, so both are counted once.
    encodeAnswering(QStringLiteral("1"), true);
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.fileRequests.size(), 1u);
    // x becomes y and the fenced y stays, so the file holds "yy" plus CRLF, while the box keeps
    // the plain text.
    EXPECT_EQ(readFile(target), "yy\r\n");
    EXPECT_EQ(text(), "x<nekodovat>y");
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(RoundTripWarningTest, AutomaticCodingWhileTypingIsNotChecked) {
    showActive();
    // Turning on automatic coding asks for a code, answered with 1.
    platform.inputAnswers.push_back(QStringLiteral("1"));
    form->click(m().mnuAuto);
    ASSERT_TRUE(m().mnuAuto->isChecked());
    // Each typed key is raised by one as it is typed: a(1) becomes b)2*. No round-trip question is
    // asked along the way.
    QTest::keyClicks(form->textBox, QStringLiteral("a(1)"));
    EXPECT_EQ(text(), "b)2*");
    EXPECT_TRUE(platform.questions.empty());
}

} // namespace
