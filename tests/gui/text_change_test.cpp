// The step that runs after every change of the text box.

#include "CodingFixture.h"

#include <QDir>

namespace {

class TextChangeTest : public CodingFixture {};

TEST_F(TextChangeTest, WholeTextCommandsFollowTheCodingState) {
    // Encoded, automatic coding on; then the three commands after an empty
    // and after a non-empty text, starting from `before` ("kept" rows show
    // that no rule holds).
    struct Case {
        bool encoded;
        bool autoCoding;
        bool before;
        std::array<bool, 3> empty; // mnuDelete, mnuCopy, mnuCely
        std::array<bool, 3> filled;
    };
    const Case cases[] = {
        {false, false, true, {false, false, false}, {true, true, true}},  // plain
        {true, false, true, {true, true, true}, {true, true, true}},      // encoded: kept
        {true, false, false, {false, false, false}, {false, false, false}},
        {false, true, true, {false, false, false}, {true, true, true}},   // automatic coding
    };
    const Menus &mm = m();
    for (const Case &c : cases) {
        for (bool filled : {false, true}) {
            SCOPED_TRACE(testing::Message() << "encoded " << c.encoded << " auto " << c.autoCoding << " filled "
                                            << filled);
            setText(filled ? "x" : "yy"); // start from a text of the other kind
            setText(filled ? "" : "y");
            coding().setEncoded(c.encoded);
            coding().setAutoCoding(c.autoCoding);
            coding().setCodingTyped(false); // nothing typed is coded here
            for (QAction *a : {mm.mnuDelete, mm.mnuCopy, mm.mnuCely}) a->setEnabled(c.before);
            setText(filled ? "text" : "");
            const auto &expected = filled ? c.filled : c.empty;
            EXPECT_EQ(mm.mnuDelete->isEnabled(), expected[0]);
            EXPECT_EQ(mm.mnuCopy->isEnabled(), expected[1]);
            EXPECT_EQ(mm.mnuCely->isEnabled(), expected[2]);
        }
    }
}

TEST_F(TextChangeTest, CountersAndTexFollowEveryChange) {
    setText("ab\r\ncd\r\n");
    EXPECT_EQ(form->charCounter->text(), QStringLiteral("Znaky: 8"));
    EXPECT_EQ(form->lineCounter->text(), QStringLiteral("Riadky: 3"));
    EXPECT_EQ(form->selectionCounter->text(), QString::fromUtf8("Vybraných znakov: 0"));
    EXPECT_EQ(session().tex(), "ab\r\ncd\r\n");
    form->textBox->setSelStart(2);
    QTest::keyClick(form->textBox, Qt::Key_Backspace);
    EXPECT_EQ(form->charCounter->text(), QStringLiteral("Znaky: 7"));
    EXPECT_EQ(session().tex(), "a\r\ncd\r\n");
    setText("");
    EXPECT_EQ(form->charCounter->text(), QStringLiteral("Znaky: 0"));
    EXPECT_EQ(form->lineCounter->text(), QStringLiteral("Riadky: 1"));
    EXPECT_EQ(session().tex(), "");
}

TEST_F(TextChangeTest, The32767thCharacterIsRefused) {
    const std::string full(32766, 'q');
    setText(full);
    form->textBox->setSelStart(100);
    QTest::keyClick(form->textBox, Qt::Key_A);
    EXPECT_EQ(text(), full);
    EXPECT_EQ(session().tex(), full);
    ASSERT_EQ(platform.messages.size(), 1u);
    expectLastMessage("Viac ako 32766 znakov nie je možné napísať!", MessageIcon::Warning, "Textbox je zaplnený");
    EXPECT_EQ(form->charCounter->text(), QStringLiteral("Znaky: 32766"));

    // The program's own changes are held to the limit too; Enter adds two characters.
    forget();
    setText(std::string(32765, 'r'));
    form->textBox->setSelStart(0);
    QTest::keyClick(form->textBox, Qt::Key_Return);
    EXPECT_EQ(text(), std::string(32765, 'r'));
    setText(std::string(40000, 's'));
    EXPECT_EQ(text(), std::string(32765, 'r'));
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(TextChangeTest, AnXorCodedTextIsMirroredIntoTheCodeFile) {
    use(Method::Xor, 1, true);
    setText("AB");
    EXPECT_EQ(codeFile(), "<missing>"); // plain text is not mirrored
    encode(QStringLiteral("1"));
    ASSERT_EQ(codeFile(), " 64 67\r\n");
    form->textBox->setSelStart(0);
    QTest::keyClick(form->textBox, Qt::Key_Delete);
    EXPECT_EQ(codeFile(), "64 67\r\n");

    // When the file cannot be written the change goes unrecorded, quietly.
    ASSERT_TRUE(QFile::remove(codeFilePath()));
    ASSERT_TRUE(QDir().mkpath(codeFilePath()));
    QTest::keyClick(form->textBox, Qt::Key_Delete);
    EXPECT_EQ(text(), "4 67");
    EXPECT_EQ(session().tex(), "64 67");
    EXPECT_TRUE(platform.messages.empty());
    // Writable again: the next change is recorded with the one before it.
    ASSERT_TRUE(QDir().rmdir(codeFilePath()));
    QTest::keyClick(form->textBox, Qt::Key_Delete);
    EXPECT_EQ(session().tex(), " 67");
    EXPECT_EQ(codeFile(), " 67\r\n");
}

TEST_F(TextChangeTest, AnAsciiCodedTextIsNotMirrored) {
    setText("AB");
    encode(QStringLiteral("1"));
    QTest::keyClick(form->textBox, Qt::Key_Delete);
    EXPECT_EQ(codeFile(), "<missing>");
}

} // namespace
