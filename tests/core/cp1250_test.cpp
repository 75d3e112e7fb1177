/*
 * Checks the code page 1250 table in three ways: against glibc's iconv for each byte the page
 * defines, by mapping each of the 256 bytes to a distinct code point and back, and by turning
 * characters outside the page into '?'. referenceCodePoint converts a single byte through its own
 * iconv descriptor, so no conversion state carries from one byte to the next. The five bytes the
 * page leaves undefined must map to the code point with their own number.
 */
#include "core/cp1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// glibc's converter is an independent reference for the defined bytes.
char32_t referenceCodePoint(unsigned char byte, bool &defined) {
    // A new descriptor is opened and closed for each byte; iconv_open reports failure as the value
    // -1 cast to iconv_t.
    iconv_t cd = iconv_open("UTF-32LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv lacks CP1250";
        defined = false;
        return 0;
    }
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char *inPtr = in;
    char *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = 1, outLeft = 4;
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A byte counts as defined only if the conversion succeeded and filled all four output bytes,
    // which is one UTF-32 unit.
    defined = rc != static_cast<size_t>(-1) && outLeft == 0;
    // The four bytes are assembled little-endian, matching the UTF-32LE target.
    return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
}

TEST(CodePage1250, DefinedBytesMatchTheSystemConverter) {
    // These five bytes are skipped in the comparison, so 256 - 5 = 251 bytes must be checked at
    // the end.
    const std::set<int> undefined = {0x81, 0x83, 0x88, 0x90, 0x98};
    int checked = 0;
    for (int b = 0; b < 256; ++b) {
        bool defined = false;
        const char32_t reference = referenceCodePoint(static_cast<unsigned char>(b), defined);
        if (undefined.count(b)) {
            EXPECT_EQ(std::uint32_t(zk::cp1250::toUnicode(static_cast<unsigned char>(b))), std::uint32_t(b)) << "byte " << b;
            continue;
        }
        ASSERT_TRUE(defined) << "iconv does not know byte " << b;
        EXPECT_EQ(std::uint32_t(zk::cp1250::toUnicode(static_cast<unsigned char>(b))), std::uint32_t(reference)) << "byte " << b;
        ++checked;
    }
    EXPECT_EQ(checked, 251);
}

TEST(CodePage1250, EveryByteRoundTrips) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = zk::cp1250::toUnicode(static_cast<unsigned char>(b));
        // A false second member from insert means an earlier byte already produced this code
        // point, so the mapping would not be one-to-one.
        EXPECT_TRUE(seen.insert(cp).second) << "two bytes share U+" << std::hex << std::uint32_t(cp);
        EXPECT_EQ(zk::cp1250::fromUnicode(cp), std::optional<unsigned char>(static_cast<unsigned char>(b)));
    }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // The whole byte range, including zero, must come back unchanged after going to UTF-8 and
    // back.
    EXPECT_EQ(zk::cp1250::fromUtf8(zk::cp1250::toUtf8(all)), all);
}

TEST(CodePage1250, CharactersOutsideBecomeQuestionMarks) {
    EXPECT_EQ(zk::cp1250::fromUnicodeOrQuestion(U'€'), 0x80);
    EXPECT_EQ(zk::cp1250::fromUnicodeOrQuestion(U'ž'), 0x9E);
    EXPECT_EQ(zk::cp1250::fromUnicodeOrQuestion(U'ß'), 0xDF);
    EXPECT_EQ(zk::cp1250::fromUnicodeOrQuestion(U'ñ'), '?');  // Spanish n: not in the code page
    EXPECT_EQ(zk::cp1250::fromUnicodeOrQuestion(U'Ж'), '?');
    EXPECT_EQ(zk::cp1250::fromUnicodeOrQuestion(U'😀'), '?');
    EXPECT_EQ(zk::cp1250::fromUtf8("Žltý kôň ñ"), std::string("\x8Elt\xFD k\xF4\xF2 ?"));
}

} // namespace
