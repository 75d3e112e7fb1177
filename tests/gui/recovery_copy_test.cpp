// The recovery copy of a text no file holds: written a moment after a
// change into the user's private state folder, offered back at the next
// start with the coding state it had, and gone once the text is saved or
// the program ends normally. A run that is killed is one whose Application
// goes without its normal end.

#include "FilesFixture.h"

#include "files/RecoveryCopy.h"

#include <QTest>

#include <sys/stat.h>

namespace {

class RecoveryCopyTest : public FilesFixture {
protected:
    void SetUp() override {
        paths.stateDir = temp.filePath(QStringLiteral("state/zakrutnik"));
        FilesFixture::SetUp();
        quickenCopy();
    }
    // What is tested is when the copy is there, not the length of the wait.
    void quickenCopy() { form->findChild<RecoveryCopy *>()->setDelay(std::chrono::milliseconds(50)); }

    QString copyPath() const { return paths.stateDir + QStringLiteral("/neulozeny-text"); }
    bool copyExists() const { return QFileInfo::exists(copyPath()); }
    // The copy is due within two seconds of a change.
    bool waitForCopy(bool present = true) const {
        return QTest::qWaitFor([&] { return copyExists() == present; }, 2500);
    }
    static mode_t modeOf(const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    // The program starts again after a run that did not end normally; the
    // question is answered with `take`.
    void startAgain(bool take) {
        app.reset();
        platform.questions.clear();
        platform.yesNoAnswers.push_back(take);
        makeForm();
        quickenCopy();
    }
};

TEST_F(RecoveryCopyTest, UnsavedTextComesBackAfterAKill) {
    setText("typed, never saved");
    ASSERT_TRUE(waitForCopy());
    EXPECT_EQ(modeOf(paths.stateDir), 0700u);
    EXPECT_EQ(modeOf(copyPath()), 0600u);

    startAgain(true);
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text, QStringLiteral("Obnoviť neuložený text?"));
    EXPECT_EQ(text(), "typed, never saved");
    EXPECT_FALSE(coding().encoded());
    // Still in no file: the copy stays, and closing asks as before.
    EXPECT_TRUE(files().unsaved(text()));
    EXPECT_TRUE(copyExists());

    // A normal end leaves no copy.
    app->endNormally();
    EXPECT_FALSE(copyExists());
}

TEST_F(RecoveryCopyTest, CodedTextComesBackCoded) {
    for (const Method method : {Method::Ascii, Method::Xor}) {
        use(method, 1, true);
        setText("tajný text");
        encode(QStringLiteral("3"));
        ASSERT_TRUE(coding().encoded());
        const std::string coded = text();
        const QByteArray mark = method == Method::Xor ? "coded: xor\n" : "coded: ascii\n";
        ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(copyPath()).find(mark.toStdString()) != std::string::npos; },
                                    2500));
        // The code file of another run is gone: the copy brings it back.
        QFile::remove(codeFilePath());

        startAgain(true);
        ASSERT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(text(), coded);
        EXPECT_TRUE(coding().encoded());
        EXPECT_EQ(coding().xorMethod(), method == Method::Xor);
        EXPECT_TRUE(m().mnuDekodovat->isEnabled());
        EXPECT_FALSE(m().mnuZakodovat->isEnabled());
        // The Xor method decodes from the code file, which has the text again.
        if (method == Method::Xor) {
            EXPECT_EQ(codeFile(), coded + "\r\n");
        }
        app->endNormally();
        ASSERT_FALSE(copyExists());
    }
}

TEST_F(RecoveryCopyTest, SavedOrRefusedTextLeavesNoCopy) {
    setText("soon saved");
    ASSERT_TRUE(waitForCopy());
    save(doc("saved.txt"));
    EXPECT_FALSE(copyExists());

    setText("typed again");
    ASSERT_TRUE(waitForCopy());
    // "Nie" discards it, as Kate does with a swap file.
    startAgain(false);
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_FALSE(copyExists());
    EXPECT_NE(text(), "typed again");
    // No copy: nothing is asked.
    startAgain(true);
    EXPECT_TRUE(platform.questions.empty());
}

} // namespace
