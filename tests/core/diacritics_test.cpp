/*
 * Tests that OdstDiak strips accents from code page 1250 text through the plainLetter table of
 * exactly forty letter pairs, and leaves all other bytes alone. It also tests that
 * OdstDiakInSelection changes only a selection, which is clamped to the text while the text keeps
 * its length. Cases are written in UTF-8 and converted to the code page before the call and back
 * after it.
 */
#include "core/diacritics.h"

#include "core/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string cp(const char *utf8) { return zk::cp1250::fromUtf8(utf8); }

struct Case {
    const char *text; // UTF-8 for readability
    const char *plain;
};

class DiacriticsText : public testing::TestWithParam<Case> {};

TEST_P(DiacriticsText, BecomesPlain) {
    const std::string out = zk::OdstDiak(cp(GetParam().text));
    EXPECT_EQ(zk::cp1250::toUtf8(out), GetParam().plain);
}

// The cases show that letters outside the table pass through unchanged, that empty text stays
// empty, and that CR, LF, tab and byte 1 are kept.
INSTANTIATE_TEST_SUITE_P(Texts, DiacriticsText, testing::Values(
    Case{"Žltý kôň úpel", "Zlty kon upel"},
    Case{"Ärger Öl", "Arger Öl"},                       // Ä is converted, Ö is not
    Case{"", ""},
    Case{"Príliš žluťoučký kůň úpěl ďábelské ódy", "Prilis zlutoucky kun upel dabelske ody"},
    Case{"ĽUĎOVÍT ŠTÚR, Ŕ Ř Ě Ů Ĺ", "LUDOVIT STUR, R R E U L"},
    Case{"öüőűçłĺśźżąęńăîâţşćđ", "öüőűçłlśźżąęńăîâţşćđ"}, // only ĺ is in the table
    Case{"a\r\nb\tc\x01", "a\r\nb\tc\x01"}));

TEST(Diacritics, ExactlyTheFortyPairsChange) {
    const std::string accented = cp("žščřľďťňäŕŽŠČŘĽĎŤŇÄŔáéěíĺóôúůýÁÉĚÍĹÓÔÚŮÝ");
    const std::string plain = "zscrldtnarZSCRLDTNARaeeiloouuyAEEILOOUUY";
    ASSERT_EQ(accented.size(), 40u);
    for (std::size_t k = 0; k < accented.size(); ++k)
        EXPECT_EQ(zk::plainLetter(static_cast<unsigned char>(accented[k])), static_cast<unsigned char>(plain[k]))
            << "pair " << k;
    int unchanged = 0;
    // If 216 bytes map to themselves, then the forty listed pairs are exactly the bytes that
    // change.
    for (int b = 0; b < 256; ++b)
        if (zk::plainLetter(static_cast<unsigned char>(b)) == b) ++unchanged;
    EXPECT_EQ(unchanged, 256 - 40);
}

TEST(Diacritics, SelectionKeepsItsRangeAndLength) {
    const std::string text = cp("čaj ľad ťava");
    // Start 4 with length 3 covers only "ľad", so č and ť outside the selection keep their
    // accents.
    const zk::SelectionEdit e = zk::OdstDiakInSelection(text, 4, 3);
    EXPECT_EQ(zk::cp1250::toUtf8(e.text), "čaj lad ťava");
    EXPECT_EQ(e.selectionStart, 4u);
    EXPECT_EQ(e.selectionLength, 3u);
    EXPECT_EQ(e.text.size(), text.size());
}

TEST(Diacritics, SelectionReachingPastTheTextIsCut) {
    // In a 4-byte text, start 2 with length 99 is cut to length 2. Only "va" is covered, so ť at
    // byte 0 stays as it is.
    const zk::SelectionEdit e = zk::OdstDiakInSelection(cp("ťava"), 2, 99);
    EXPECT_EQ(zk::cp1250::toUtf8(e.text), "ťava");
    EXPECT_EQ(e.selectionStart, 2u);
    EXPECT_EQ(e.selectionLength, 2u);
    // A start of 10 past the end is pulled back to 4, the text length, with length 0, and nothing
    // changes.
    const zk::SelectionEdit past = zk::OdstDiakInSelection(cp("ťava"), 10, 1);
    EXPECT_EQ(past.selectionStart, 4u);
    EXPECT_EQ(past.selectionLength, 0u);
    EXPECT_EQ(zk::cp1250::toUtf8(past.text), "ťava");
}

} // namespace
