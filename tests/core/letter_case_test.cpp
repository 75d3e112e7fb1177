/*
 * Tests case mapping on single code page 1250 bytes. The 66 small and capital letter pairs must
 * map both ways, and every other byte must stay as it is. The mapping must also agree with glibc's
 * towupper and towlower under C.UTF-8 after converting through Unicode. The whole-text functions,
 * the selection versions and the case-insensitive comparison are then checked on top of the same
 * byte mapping.
 */
#include "core/letter_case.h"

#include "core/cp1250.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>

namespace {

// Converts a UTF-8 literal into code page 1250 bytes, so each accented letter becomes one byte.
std::string cp(const char *utf8) { return zk::cp1250::fromUtf8(utf8); }
std::string utf8(const std::string &bytes) { return zk::cp1250::toUtf8(bytes); }
// Casting to unsigned char keeps bytes above 127 in 128..255 instead of negative, so they compare
// equal to the byte results.
unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

// Every letter pair of the code page, small letters and capitals position by
// position.
const char *const kSmall = "abcdefghijklmnopqrstuvwxyz"
                           "áäčďéěíĺľňóôŕřšťúůýžśźżąęłńőűăçëîâöüţşćđ";
// kSmall and kCapital must stay aligned position by position: 26 ASCII letters followed by 40
// accented ones, 66 bytes each after conversion.
const char *const kCapital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                             "ÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽŚŹŻĄĘŁŃŐŰĂÇËÎÂÖÜŢŞĆĐ";

TEST(LetterCase, EveryLetterPairOfTheCodePageBothWays) {
    const std::string small = cp(kSmall), capital = cp(kCapital);
    // Checking for 66 bytes confirms that every UTF-8 letter turned into exactly one code page
    // byte and none became '?'.
    ASSERT_EQ(small.size(), 66u);
    ASSERT_EQ(capital.size(), 66u);
    for (std::size_t k = 0; k < small.size(); ++k) {
        EXPECT_EQ(zk::toUpperByte(byteOf(small[k])), byteOf(capital[k])) << utf8(small.substr(k, 1));
        EXPECT_EQ(zk::toLowerByte(byteOf(capital[k])), byteOf(small[k])) << utf8(capital.substr(k, 1));
        EXPECT_EQ(zk::toUpperByte(byteOf(capital[k])), byteOf(capital[k]));
        EXPECT_EQ(zk::toLowerByte(byteOf(small[k])), byteOf(small[k]));
    }
    // Whole-text conversion is compared in UTF-8 against the other list, so both strings are
    // checked in one go.
    EXPECT_EQ(utf8(zk::toUpperCase(small)), kCapital);
    EXPECT_EQ(utf8(zk::toLowerCase(capital)), kSmall);
}

TEST(LetterCase, AllOtherBytesStayAndEveryByteRoundTrips) {
    const std::string letters = cp(kSmall) + cp(kCapital);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const unsigned char up = zk::toUpperByte(byte), low = zk::toLowerByte(byte);
        // A byte in neither letter list must map to itself both ways.
        if (letters.find(static_cast<char>(byte)) == std::string::npos) {
            EXPECT_EQ(up, byte) << "byte " << b;
            EXPECT_EQ(low, byte) << "byte " << b;
            continue;
        }
        // For a letter, the upper and lower forms differ and lead back to each other, whichever
        // form the byte started as.
        EXPECT_NE(up, low) << "byte " << b;
        EXPECT_EQ(zk::toLowerByte(up), low) << "byte " << b;
        EXPECT_EQ(zk::toUpperByte(low), up) << "byte " << b;
    }
    // Letters without a one-byte partner, and signs that look like letters.
    EXPECT_EQ(utf8(zk::toUpperCase(cp("ß µ ˇ ˙ ÷ × § ¤"))), "ß µ ˇ ˙ ÷ × § ¤");
    EXPECT_EQ(utf8(zk::toLowerCase(cp("ß µ ˇ ˙ ÷ × § ¤"))), "ß µ ˇ ˙ ÷ × § ¤");
}

// glibc's wide-character case mapping is an independent reference.
TEST(LetterCase, MatchesTheSystemCaseMapping) {
    // The current LC_CTYPE name is copied into a string because a later setlocale call may
    // overwrite the returned buffer. It is restored after the loop.
    const char *old = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = old ? old : "C";
    // If C.UTF-8 is missing, setlocale fails and leaves the locale unchanged, so skipping before
    // the restore loses nothing.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto cpt = static_cast<wint_t>(zk::cp1250::toUnicode(byte));
        // When towupper or towlower gives a character outside the page, value_or keeps the
        // original byte. This matches the rule that a letter without a one-byte partner stays
        // unchanged.
        const auto up = zk::cp1250::fromUnicode(static_cast<char32_t>(std::towupper(cpt))).value_or(byte);
        const auto low = zk::cp1250::fromUnicode(static_cast<char32_t>(std::towlower(cpt))).value_or(byte);
        EXPECT_EQ(zk::toUpperByte(byte), up) << "byte " << b;
        EXPECT_EQ(zk::toLowerByte(byte), low) << "byte " << b;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(LetterCase, WholeText) {
    // CR, LF, digits and the comma pass through, while ä and ľ change along with the ASCII
    // letters.
    EXPECT_EQ(utf8(zk::toUpperCase(cp("Žltý kôň úpel, ärger\r\n1ľ"))), "ŽLTÝ KÔŇ ÚPEL, ÄRGER\r\n1Ľ");
    EXPECT_EQ(utf8(zk::toLowerCase(cp("ŽLTÝ KÔŇ ÚPEL, ÄRGER\r\n1Ľ"))), "žltý kôň úpel, ärger\r\n1ľ");
    EXPECT_EQ(zk::toUpperCase(""), "");
}

TEST(LetterCase, SelectionKeepsItsRange) {
    const std::string text = cp("šťava ľad");
    // Start 1 with length 3 covers "ťav". The š before the selection and "a ľad" after it keep
    // their case.
    const zk::SelectionEdit up = zk::toUpperCaseInSelection(text, 1, 3);
    EXPECT_EQ(utf8(up.text), "šŤAVa ľad");
    EXPECT_EQ(up.selectionStart, 1u);
    EXPECT_EQ(up.selectionLength, 3u);
    // Length 99 is cut to the text length, so the whole text becomes lowercase and the reported
    // length equals text.size().
    const zk::SelectionEdit down = zk::toLowerCaseInSelection(up.text, 0, 99);
    EXPECT_EQ(utf8(down.text), "šťava ľad");
    EXPECT_EQ(down.selectionStart, 0u);
    EXPECT_EQ(down.selectionLength, text.size());
}

TEST(LetterCase, EqualIgnoringCase) {
    EXPECT_TRUE(zk::equalIgnoringCase("ABC", "abc"));
    EXPECT_TRUE(zk::equalIgnoringCase(cp("Ábc"), cp("áBC")));
    EXPECT_TRUE(zk::equalIgnoringCase(cp("ŽĽŤ"), cp("žľť")));
    EXPECT_FALSE(zk::equalIgnoringCase(cp("Ábc"), "abc"));
    // ß has no one-byte capital, and strings of different lengths never match, so "SS" is unequal.
    EXPECT_FALSE(zk::equalIgnoringCase(cp("ß"), "SS"));
    EXPECT_FALSE(zk::equalIgnoringCase("abc", "ab"));
    EXPECT_TRUE(zk::equalIgnoringCase("", ""));
}

} // namespace
