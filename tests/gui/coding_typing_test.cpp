// Permission to type into encoded text (mnuText).

#include "CodingFixture.h"

namespace {

class TypingPermissionTest : public CodingFixture {
protected:
    // These commands follow the typing permission: they are enabled while typing into encoded text
    // is allowed and disabled while it is forbidden.
    std::vector<QAction *> editingCommands() const {
        const Menus &mm = m();
        return {mm.mnuSpat, mm.mnuOpen, mm.mnuPaste, mm.mnuKod, mm.mnuDatum, mm.mnuCas, mm.mnuNekod, mm.mnuRiadky};
    }
    void expectEditing(bool enabled) const {
        for (QAction *a : editingCommands()) EXPECT_EQ(a->isEnabled(), enabled) << a->objectName().toStdString();
    }
    void typeX() { QTest::keyClick(form->textBox, Qt::Key_X); }
};

// use with true stores "Text" as "1"; each trigger flips the check and writes the new value at
// once.
TEST_F(TypingPermissionTest, TheOptionIsStoredAtOnce) {
    use(Method::Ascii, 1, true);
    EXPECT_EQ(stored(QStringLiteral("Text")), QStringLiteral("1"));
    m().mnuText->trigger(); // a real click
    EXPECT_FALSE(m().mnuText->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Text")), QStringLiteral("0"));
    m().mnuText->trigger();
    EXPECT_TRUE(m().mnuText->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Text")), QStringLiteral("1"));
}

// Code 1 turns "ab" into "bc". While typing is forbidden, the box is locked and the typed x is
// dropped. Once typing is allowed, the x lands at the caret, giving "xbc". Forbidding it again
// restores the lock.
TEST_F(TypingPermissionTest, AnEncodedTextIsLockedWhileTypingIsForbidden) {
    use(Method::Ascii, 1, false);
    setText("ab");
    encode(QStringLiteral("1"));
    EXPECT_TRUE(form->textBox->locked());
    typeX();
    EXPECT_EQ(text(), "bc");

    form->click(m().mnuText); // allow
    EXPECT_FALSE(form->textBox->locked());
    // Allowing typing on encoded text leaves a lock owed, which is taken back when typing is
    // forbidden again.
    EXPECT_TRUE(coding().lockOwed());
    expectEditing(true);
    typeX();
    EXPECT_EQ(text(), "xbc");

    form->click(m().mnuText); // forbid again
    EXPECT_TRUE(form->textBox->locked());
    EXPECT_FALSE(coding().lockOwed());
    EXPECT_FALSE(m().mnuDelete->isEnabled());
    expectEditing(false);
    typeX();
    EXPECT_EQ(text(), "xbc");
}

// Encoding with typing allowed leaves the box unlocked; forbidding typing afterwards locks it and
// disables the editing commands.
TEST_F(TypingPermissionTest, ForbiddingAfterEncodingWithTypingAllowedLocksTheBox) {
    use(Method::Ascii, 1, true);
    setText("ab");
    encode(QStringLiteral("1"));
    ASSERT_FALSE(form->textBox->locked());
    form->click(m().mnuText);
    EXPECT_TRUE(form->textBox->locked());
    expectEditing(false);
}

// On plain text, two toggles leave the editing commands enabled and the box unlocked.
TEST_F(TypingPermissionTest, APlainTextKeepsItsCommands) {
    use(Method::Ascii, 1, true);
    setText("ab");
    for (QAction *a : editingCommands()) a->setEnabled(true);
    form->click(m().mnuText);
    form->click(m().mnuText);
    expectEditing(true);
    EXPECT_FALSE(form->textBox->locked());
}

TEST_F(TypingPermissionTest, TheOwedLockEndsWithTheEncodedText) {
    // Encoding owes a lock; once decoding has made the text plain, forbidding
    // typing leaves it writable: only encoded text is ever locked.
    use(Method::Ascii, 1, true);
    setText("ab");
    encode(QStringLiteral("1"));
    decode();
    ASSERT_EQ(text(), "ab");
    form->click(m().mnuText);
    EXPECT_FALSE(form->textBox->locked());
    form->click(m().mnuText);
    EXPECT_FALSE(form->textBox->locked());
}

} // namespace
