/*
 * Tests zk::xorEncode, which writes each byte of a text as the decimal number of the byte XOR the
 * code, rounded half to even, each number after a blank, and zk::xorDecode, which reads such
 * numbers back. Each run gives a CodingResult that holds either text or a failure with a kind, a
 * byte position and the value that failed. The parameterized tables are checked through
 * expectOutcome. The progress tests pass a callback and check the positions it is given.
 */
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;
using zk::CodingFailureKind;
using zk::CodingResult;

// What a run should give: a text, or a failure of a kind at a position.
struct Outcome {
    std::optional<std::string> text;
    // The kind, position and value are only compared when text is empty, so the default kind
    // matters for nothing else.
    CodingFailureKind kind = CodingFailureKind::CannotDecode;
    std::size_t position = 0;
    double value = 0.0;
};
Outcome gives(std::string text) { return {std::move(text)}; }
Outcome fails(CodingFailureKind kind, std::size_t position, double value) {
    return {std::nullopt, kind, position, value};
}

// A failed run must also leave r.text empty, so no partial output is ever handed on.
void expectOutcome(const CodingResult &r, const Outcome &want) {
    if (want.text) {
        ASSERT_TRUE(r.ok()) << "failed at " << r.failure->position;
        EXPECT_EQ(r.text, *want.text);
    } else {
        ASSERT_FALSE(r.ok()) << "gave " << ::testing::PrintToString(r.text);
        EXPECT_EQ(r.failure->kind, want.kind);
        EXPECT_EQ(r.failure->position, want.position);
        EXPECT_EQ(r.failure->value, want.value);
        EXPECT_TRUE(r.text.empty());
    }
}

// The expected value when a number overflows even a double, as 1e400 does.
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- encoding

struct EncodeCase {
    std::string name;
    std::string plain;
    double code;
    // True makes the encoder keep the text's line breaks as line breaks in the output as well as
    // encoding them as numbers.
    bool enterPlain;
    Outcome want;
};

// Each case becomes its own named test. Its name has to be unique and made only of letters, digits
// and underscores.
class XorEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(XorEncodeTest, Encodes) {
    const auto &c = GetParam();
    expectOutcome(zk::xorEncode(c.plain, c.code, c.enterPlain), c.want);
}

// Example: 'A' is 65 and 65 XOR 1 is 64. With Enter, each CR is written as its number followed by
// a CR, and each LF as an LF followed by its number, so "A\r\nB" gives " 64 12\r\n 11 67". A code
// of 2.5 rounds to 2, and 65 XOR 2 is 67. Code -5 turns 'A' into -70. A code that overflows 32
// bits fails at position 0 and reports the code.
const EncodeCase kEncodeCases[] = {
    {"EveryCharacterBecomesANumber", "AB", 1, false, gives(" 64 67")},
    {"CodeZeroWritesThePlainCodes", "AB", 0, false, gives(" 65 66")},
    {"NegativeCodeGivesNegativeNumbers", "A", -5, false, gives(" -70")},
    {"EmptyText", "", 1, false, gives("")},
    {"ByteZero", "\x00"s, 7, false, gives(" 7")},
    {"CharacterEqualToTheCodeGivesZero", "AA", 65, false, gives(" 0 0")},
    {"LargestCode", "\xFF", 500, false, gives(" 267")},
    {"SmallestCode", "\xFF", -500, false, gives(" -269")},
    {"EnterKeepsTheLines", "A\r\nB", 1, true, gives(" 64 12\r\n 11 67")},
    {"WithoutEnterOneLine", "A\r\nB", 1, false, gives(" 64 12 11 67")},
    {"EnterWithLoneLineFeedFirst", "\nA", 1, true, gives("\n 11 64")},
    {"EnterWithLoneCarriageReturnLast", "A\r", 1, true, gives(" 64 12\r")},
    {"FencesAndTriplesAreNotSpecial", "<nekodovat>\x1A", 0, false,
     gives(" 60 110 101 107 111 100 111 118 97 116 62 26")},
    {"FractionalCodeHalfToEvenDown", "A", 2.5, false, gives(" 67")},
    {"FractionalCodeHalfToEvenUp", "A", 3.5, false, gives(" 69")},
    {"NegativeFractionalCode", "A", -0.5, false, gives(" 65")},
    {"CodeBeyond32Bits", "A", 3e9, false, fails(CodingFailureKind::NumberOverflow, 0, 3e9)},
};

INSTANTIATE_TEST_SUITE_P(Cases, XorEncodeTest, ::testing::ValuesIn(kEncodeCases),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------- decoding

struct DecodeCase {
    std::string name;
    std::string source;
    double code;
    Outcome want;
};

class XorDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(XorDecodeTest, Decodes) {
    const auto &c = GetParam();
    expectOutcome(zk::xorDecode(c.source, c.code), c.want);
}

using K = CodingFailureKind;

// Items split at blanks, tabs, commas, CR and LF. A part that is not a plain decimal number (sign,
// fraction and exponent allowed) reads as 0, which decodes to the code itself. Positions are the
// byte offsets where items start: in "64 300", 300 XOR 1 is 301, which fails as CannotDecode at 3.
// A first item that reads or rounds to 0 fails as NotXorCoded, but overflow is checked before
// that.
const DecodeCase kDecodeCases[] = {
    // What the encoder writes, with and without the file's final line end.
    {"Blanks", " 64 67", 1, gives("AB")},
    {"LineEnds", " 64 12\r\n 11 67\r\n", 1, gives("A\r\nB")},
    {"NegativeNumbers", " -70", -5, gives("A")},
    {"LaterZeroIsACharacter", " 64 0", 1, gives("A\x01")},
    // Separators: blanks, tabs, commas and line ends; runs count as one.
    {"Commas", "64,67", 1, gives("AB")},
    {"Tabs", "\t64\t67\t", 1, gives("AB")},
    {"LoneLineFeeds", "64\n67\n", 1, gives("AB")},
    {"MixedSeparatorRuns", " ,64 ,\r\n, 67,", 1, gives("AB")},
    {"EmptyItemsAreNotRead", "64,,,67", 1, gives("AB")},
    {"EmptySource", "", 1, gives("")},
    {"OnlySeparators", " ,\r\n\t,", 1, gives("")},
    // Items that are not plain whole numbers.
    {"NonNumberReadsAsZero", "64 abc", 1, gives("A\x01")},
    {"NumberWithTrailingLettersReadsAsZero", "64 12x", 1, gives("A\x01")},
    {"OtherSeparatorsMakeOneItem", "64;67", 1, fails(K::NotXorCoded, 0, 0)},
    {"LoneSignReadsAsZero", "64 - +", 1, gives("A\x01\x01")},
    {"ControlCharacterReadsAsZero", "64 \x1A", 1, gives("A\x01")},
    {"PlusSign", "+64", 1, gives("A")},
    {"PlusSignWithFraction", "+6.4e1", 1, gives("A")},
    {"HalfRoundsToEvenDown", "64 2.5", 1, gives("A\x03")},
    {"HalfRoundsToEvenUp", "64 3.5", 1, gives("A\x05")},
    {"NegativeFraction", "-70.4", -5, gives("A")},
    {"FractionWithoutIntegerPart", "64 .5", 1, gives("A\x01")},
    {"PointWithoutFraction", "64 1.", 1, gives("A\x00"s)},
    {"DecimalCommaSplitsTheNumber", "64 1,5", 1, gives("A\x00\x04"s)},
    {"Exponent", "6.4e1 1E1", 1, gives("A\x0B")},
    {"NegativeExponent", "640e-1", 1, gives("A")},
    {"ExponentWithoutDigitsReadsAsZero", "64 1e 1e+", 1, gives("A\x01\x01")},
    {"TinyNumberReadsAsZero", "64 1e-400", 1, gives("A\x01")},
    {"NineDigits", "123456789", 123456852, gives("A")},
    {"TenDigits", "1234567890", 1234567827, gives("A")},
    {"LeadingZeros", "0000000000064", 1, gives("A")},
    {"InfinityIsNoNumber", "64 inf nan", 1, gives("A\x01\x01")},
    {"HexIsNoNumber", "64 0x41", 1, gives("A\x01")},
    // Failures.
    {"FirstNumberZero", "0 64", 1, fails(K::NotXorCoded, 0, 0)},
    {"FirstNumberZeroAfterBlank", " 0", 1, fails(K::NotXorCoded, 1, 0)},
    {"FirstItemNotANumber", "abc 64", 1, fails(K::NotXorCoded, 0, 0)},
    {"FirstNumberRoundsToZero", "-0.4 64", 1, fails(K::NotXorCoded, 0, -0.4)},
    {"ResultAbove255", "64 300", 1, fails(K::CannotDecode, 3, 301)},
    {"ResultBelowZero", "64 -1", 1, fails(K::CannotDecode, 3, -2)},
    {"CodeOutOfRangeForTheFirstNumber", "64", 300, fails(K::CannotDecode, 0, 364)},
    {"LaterZeroGivesTheCode", "365 0", 300, fails(K::CannotDecode, 4, 300)},
    {"NumberBeyond32Bits", "64 2147483648", 1, fails(K::NumberOverflow, 3, 2147483648.0)},
    {"NumberBelow32Bits", "64 -2147483649", 1, fails(K::NumberOverflow, 3, -2147483649.0)},
    {"NumberRoundingBeyond32Bits", "64 2147483647.5", 1, fails(K::NumberOverflow, 3, 2147483647.5)},
    {"Largest32BitNumberIsRead", "64 2147483647", 1, fails(K::CannotDecode, 3, 2147483646)},
    {"ManyDigits", "64 99999999999999999999", 1, fails(K::NumberOverflow, 3, 1e20)},
    {"NumberBeyondDouble", "64 1e400", 1, fails(K::NumberOverflow, 3, kInf)},
    {"NegativeNumberBeyondDouble", "64 -1e400", 1, fails(K::NumberOverflow, 3, -kInf)},
    {"OverflowBeforeNotXorCoded", "1e10", 1, fails(K::NumberOverflow, 0, 1e10)},
    {"CodeBeyond32Bits", "64", -3e9, fails(K::NumberOverflow, 0, -3e9)},
};

INSTANTIATE_TEST_SUITE_P(Cases, XorDecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------- progress

TEST(XorProgress, EncodingReportsSparselyAndEndsAtTheLength) {
    // 3 intervals and 5 bytes more. Reports must rise strictly, number at most one per interval
    // plus one, and end at the text's length rather than the output's.
    const std::string text(3 * zk::kProgressInterval + 5, 'b');
    std::vector<std::size_t> positions;
    ASSERT_TRUE(zk::xorEncode(text, 7, true, [&](std::size_t p) { positions.push_back(p); }).ok());
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), text.size());
    EXPECT_LE(positions.size(), text.size() / zk::kProgressInterval + 1);
    for (std::size_t k = 1; k < positions.size(); ++k) EXPECT_LT(positions[k - 1], positions[k]);
}

std::string repeated(std::string_view piece, int times) {
    std::string s;
    for (int k = 0; k < times; ++k) s += piece;
    return s;
}

struct SourceCase {
    std::string name;
    std::string source;
};

class XorDecodeProgressTest : public ::testing::TestWithParam<SourceCase> {};

// The reported positions are source byte offsets, so the last one must equal the source length
// exactly. Counting a separator or a long item twice would push it past that length.
TEST_P(XorDecodeProgressTest, CountsSourceBytesOnce) {
    const std::string &source = GetParam().source;
    std::vector<std::size_t> positions;
    ASSERT_TRUE(zk::xorDecode(source, 1, [&](std::size_t p) { positions.push_back(p); }).ok());
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), source.size());
    EXPECT_LE(positions.size(), source.size() / zk::kProgressInterval + 1);
    for (std::size_t k = 1; k < positions.size(); ++k) EXPECT_LT(positions[k - 1], positions[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, XorDecodeProgressTest,
    ::testing::Values(SourceCase{"TrailingLineEnd", repeated(" 64\r\n", 5000)},
                      SourceCase{"LastItemEndsJustPastAReportPoint", repeated("64 ", 1365) + "64"},
                      SourceCase{"LongLastItem", repeated("64,", 3000) + "0000000000064"}),
    [](const auto &paramInfo) { return paramInfo.param.name; });

// An empty input still gets exactly one report, at position 0.
TEST(XorProgress, EmptyInputsReportZeroOnce) {
    std::vector<std::size_t> positions;
    const auto record = [&](std::size_t p) { positions.push_back(p); };
    ASSERT_TRUE(zk::xorEncode("", 1, false, record).ok());
    EXPECT_EQ(positions, std::vector<std::size_t>{0});
    positions.clear();
    ASSERT_TRUE(zk::xorDecode("", 1, record).ok());
    EXPECT_EQ(positions, std::vector<std::size_t>{0});
}

// 999 XOR 1 is 998, beyond 255, so decoding fails midway. No report may pass the failing item, and
// the end-of-source report never comes.
TEST(XorProgress, DecodingFailureMakesNoFinalReport) {
    std::string source;
    for (int k = 0; k < 3000; ++k) source += " 64";
    source += " 999";
    for (int k = 0; k < 3000; ++k) source += " 64";
    std::vector<std::size_t> positions;
    const auto r = zk::xorDecode(source, 1, [&](std::size_t p) { positions.push_back(p); });
    ASSERT_FALSE(r.ok());
    for (std::size_t p : positions) EXPECT_LE(p, r.failure->position);
}

} // namespace
