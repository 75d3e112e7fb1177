// A text that is in no file is never dropped without the question "Text nie
// je uložený. Uložiť ho?": each command that would drop it, with each answer,
// and the texts that never ask.

#include "FilesFixture.h"

#include "files/UnsavedTextGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QTextCursor>

#include <functional>

namespace {

// Fixture for the question about unsaved text. Its helpers type text, check which questions, file
// dialogs and prompts the scripted platform recorded, and list the commands that would drop the
// text.
class UnsavedTextTest : public FilesFixture {
protected:
    static constexpr const char *kTyped = "typed text";

    // Moves the caret to the end so the keys add to the box rather than land inside it. After
    // setText("") the box holds exactly kTyped.
    void typeText() {
        showActive();
        form->textBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->textBox, QString::fromLatin1(kTyped));
        ASSERT_TRUE(text().ends_with(kTyped));
    }

    // True when any yes/no/cancel question has been recorded since the last forgetQuestions().
    bool asked() const { return !platform.yesNoCancelQuestions.empty(); }
    // Clears the questions, their default buttons and the queued answers together, so an answer
    // left unused cannot answer a later question.
    void forgetQuestions() {
        platform.yesNoCancelQuestions.clear();
        platform.yesNoCancelDefaults.clear();
        platform.yesNoCancelAnswers.clear();
    }
    // A dialog title is compared as UTF-8 because the Slovak titles carry diacritics.
    bool dialogShown(const char *title) const {
        for (const FileDialogRequest &r : platform.fileRequests)
            if (r.title == QString::fromUtf8(title)) return true;
        return false;
    }
    bool promptShown(const char *title) const {
        for (const auto &p : platform.prompts)
            if (p.title == QString::fromUtf8(title)) return true;
        return false;
    }

    // The commands that replace or drop the text; each says whether it went on.
    struct Command {
        const char *name;
        std::function<void()> prepare;
        std::function<bool()> run;
    };
    // Each run returns whether the command went on past the question. For Otvoriť and Otvoriť
    // dekódované that means the open dialog appeared, for Automatické kódovanie the code prompt
    // appeared, for Vynulovať the text changed, and for Koniec and the close box the program ended
    // or the window closed.
    std::vector<Command> commands() {
        // Returns true only when the click ended the program with ProgramEnded. So `!click(...)`
        // requires every command but Koniec to leave the program running.
        const auto click = [this](QAction *item) {
            try {
                form->click(item);
            } catch (const ScriptedPlatform::ProgramEnded &) {
                return true;
            }
            return false;
        };
        return {
            {"Otvoriť", [] {}, [=, this] { return !click(m().mnuOpen) && dialogShown("Otvoriť súbor"); }},
            {"Otvoriť dekódované", [this] { use(Method::Ascii, 2, true); },
             [=, this] { return !click(m().mnuDekodovat) && dialogShown("Otvoriť súbor"); }},
            {"Automatické kódovanie", [] {},
             [=, this] { return !click(m().mnuAuto) && promptShown("ASCII kód na automatické kódovanie"); }},
            {"Vynulovať", [] {}, [=, this] { return !click(m().mnuNew) && text() != kTyped; }},
            {"Koniec", [] {}, [=, this] { return click(m().mnuKoniec); }},
            {"the close box", [] {}, [this] { return form->close(); }},
        };
    }
};

// Six commands times four answers gives 24 cases, each on a new form.
TEST_F(UnsavedTextTest, EachCommandAsksAndEachAnswerDoesWhatItSays) {
    // saveDialog is nullopt when the save dialog is cancelled. goesOn is what run() must return,
    // and saved says whether saved.txt must exist afterwards.
    struct AnswerCase {
        const char *name;
        Answer answer;
        std::optional<QString> saveDialog; // the save dialog's answer after "Áno"
        bool goesOn;
        bool saved;
    };
    const AnswerCase answers[] = {
        {"Áno", Answer::Yes, doc("saved.txt"), true, true},
        {"Áno, the save cancelled", Answer::Yes, std::nullopt, false, false},
        {"Nie", Answer::No, std::nullopt, true, false},
        {"Zrušiť", Answer::Cancel, std::nullopt, false, false},
    };
    for (const Command &command : commands()) {
        for (const AnswerCase &a : answers) {
            SCOPED_TRACE(std::string(command.name) + ", " + a.name);
            makeForm();
            // Otvoriť dekódované's prepare then switches to mode 2 before the text is typed.
            use(Method::Ascii, 1, true); // the mode is stored: each start begins in mode 1
            setText("");
            // Runs before typing, so the typed text is the only unsaved change.
            command.prepare();
            typeText();
            // Removing the file makes readFile report "<missing>" unless this very case saved it.
            QFile::remove(doc("saved.txt"));
            forget();
            // Only the answer queued below is left to answer the command's question.
            forgetQuestions();
            platform.yesNoCancelAnswers.push_back(a.answer);
            // Only "Áno" opens the save dialog, so only then is a dialog answer queued.
            if (a.answer == Answer::Yes) platform.fileAnswers.push_back(a.saveDialog);

            EXPECT_EQ(command.run(), a.goesOn);
            // ASSERT, not EXPECT, because the question is read at index 0 below.
            ASSERT_EQ(platform.yesNoCancelQuestions.size(), 1u);
            const auto &q = platform.yesNoCancelQuestions[0];
            EXPECT_EQ(q.text, QStringLiteral("Text nie je uložený. Uložiť ho?"));
            EXPECT_EQ(q.icon, MessageIcon::Warning);
            EXPECT_EQ(platform.yesNoCancelDefaults[0], Answer::Yes);
            // The saved file holds the typed text followed by a line end.
            EXPECT_EQ(readFile(doc("saved.txt")), a.saved ? "typed text\n" : "<missing>");
            // When the command does not go on, the text must stay in the box and the window must
            // stay open.
            if (!a.goesOn) {
                EXPECT_EQ(text(), kTyped);
                EXPECT_TRUE(form->isVisible());
            }
            // Unused dialog and prompt answers are dropped, so they cannot answer something in the
            // next case.
            platform.fileAnswers.clear();
            platform.inputAnswers.clear();
        }
    }
}

// Each case must leave text that a file or the program itself holds. Both the guard's own check
// and a real close must find nothing to ask about.
TEST_F(UnsavedTextTest, TextsThatAFileOrTheProgramHoldsNeverAsk) {
    const QString file = doc("file.txt");
    writeFile(file, "from a file\n");
    const struct {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"the welcome text", [this] { makeForm(); }},
        {"an empty box", [this] { setText(""); }},
        {"a file just opened", [&, this] { open(file); }},
        {"a file opened and encoded", [&, this] {
             open(file);
             encode(QStringLiteral("5"));
         }},
        {"a file opened, encoded and decoded", [&, this] {
             open(file);
             encode(QStringLiteral("5"));
             decode();
         }},
        {"a text just saved", [this] {
             typeText();
             save(doc("saved.txt"));
         }},
        {"a typed character undone", [&, this] {
             open(file);
             showActive();
             form->textBox->moveCursor(QTextCursor::End);
             QTest::keyClick(form->textBox, Qt::Key_X);
             QTest::keyClick(form->textBox, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"a reset", [this] {
             typeText();
             // "Nie" lets the reset drop the typed text without saving. What the reset leaves must
             // then count as saved.
             platform.yesNoCancelAnswers.push_back(Answer::No);
             form->click(m().mnuNew);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeForm();
        setText("");
        c.prepare();
        // Questions asked while preparing, such as the reset's, do not count against the close
        // below.
        forgetQuestions();
        EXPECT_FALSE(UnsavedTextGuard(state()).unsaved());
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(asked());
    }
}

// Each change leaves text that no file holds, so closing must ask.
TEST_F(UnsavedTextTest, ChangesThatNoFileHoldsAsk) {
    const QString file = doc("file.txt");
    writeFile(file, "from a file\n");
    const struct {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"typed", [this] { typeText(); }},
        {"typed and encoded", [this] {
             typeText();
             encode(QStringLiteral("5"));
         }},
        {"opened, typed, encoded and decoded", [&, this] {
             open(file);
             typeText();
             encode(QStringLiteral("5"));
             decode();
         }},
        {"a file added", [&, this] { add(file); }},
        {"a text tool", [&, this] {
             open(file);
             form->click(m().mnuP);
         }},
        {"a paste", [this] {
             showActive();
             QApplication::clipboard()->setText(QStringLiteral("pasted"));
             QTest::keyClick(form->textBox, Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeForm();
        setText("");
        c.change();
        forgetQuestions();
        // "Zrušiť" keeps the window open, so close() must return false.
        platform.yesNoCancelAnswers.push_back(Answer::Cancel);
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(asked());
    }
}

// Ctrl+E is "Koniec" from the keyboard: the same question before it ends.
TEST_F(UnsavedTextTest, CtrlEAsksToo) {
    typeText();
    forgetQuestions();
    platform.yesNoCancelAnswers.push_back(Answer::Cancel);
    QTest::keyClick(form->textBox, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(asked());
    EXPECT_EQ(text(), kTyped);
    // No exit status recorded means the program did not end.
    EXPECT_FALSE(platform.exitStatus.has_value());
}

// Encoding and decoding only transform the text the box already holds, so neither may ask. Two
// methods are tried, each coded and decoded back to kTyped.
TEST_F(UnsavedTextTest, EncodingAndDecodingNeverAsk) {
    typeText();
    forgetQuestions();
    encode(QStringLiteral("5"));
    decode();
    use(Method::Xor, 1, true);
    encode(QStringLiteral("77"));
    decode();
    EXPECT_EQ(text(), kTyped);
    EXPECT_FALSE(asked());
}

TEST_F(UnsavedTextTest, TheSessionEndAsksWhenItMayAndIsStoppedByZrusit) {
    typeText();
    UnsavedTextGuard guard(state());
    // A session that lets nobody talk to the user ends without a question.
    EXPECT_TRUE(guard.maySessionEnd(false));
    EXPECT_FALSE(asked());

    platform.yesNoCancelAnswers.push_back(Answer::Cancel);
    // "Zrušiť" stops the session end and leaves the text untouched.
    EXPECT_FALSE(guard.maySessionEnd(true));
    EXPECT_TRUE(asked());
    EXPECT_EQ(text(), kTyped);

    // "Nie": the windows close with the session without a second question.
    forgetQuestions();
    platform.yesNoCancelAnswers.push_back(Answer::No);
    EXPECT_TRUE(guard.maySessionEnd(true));
    // Clearing here makes the check below see only what close() asks.
    forgetQuestions();
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(asked());
}

} // namespace
