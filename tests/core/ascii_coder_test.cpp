/*
 * Checks the ASCII shift coder with table-driven parameterised suites for encoding, the full and
 * the simple decoding pass, single typed characters, progress reports and the marker search. Each
 * row names an input, a code added to or taken from every byte value, and an Outcome.
 * expectOutcome then judges any CodingResult from the three passes: either its text, or the
 * failure's kind, position and refused value. Other suites hand the functions views cut from
 * longer buffers and count progress calls against kProgressInterval. The last test runs
 * findNekodovatMarker under every listed block kernel and compares it with a byte-by-byte search.
 */
#include "core/ascii_coder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using zk::AsciiEncodeOptions;
using zk::CodingFailureKind;
using zk::CodingResult;

// What a run should give: a text, or a failure at a position with the refused code.
struct Outcome {
    // Set for a success. When it is empty, position and value describe the expected failure
    // instead.
    std::optional<std::string> text;
    std::size_t position = 0;
    // The refused value is the sum after rounding. For example, byte 0 with code 0.5 gives 0.5,
    // which rounds to 0, and FractionalCodeCanMakeZero expects 0.
    double value = 0.0;
};
Outcome gives(std::string text) { return {std::move(text)}; }
Outcome failsAt(std::size_t position, double value) { return {std::nullopt, position, value}; }

// kind is only checked on failure, and each suite passes the one kind its function reports. A
// failed run must also leave text empty, so no pass may return partial output.
void expectOutcome(const CodingResult &r, const Outcome &want, CodingFailureKind kind) {
    if (want.text) {
        // The streamed message is only evaluated when the assertion fails, that is when failure is
        // set.
        ASSERT_TRUE(r.ok()) << "failed at " << r.failure->position;
        EXPECT_EQ(r.text, *want.text);
    } else {
        ASSERT_FALSE(r.ok()) << "gave " << ::testing::PrintToString(r.text);
        EXPECT_EQ(r.failure->kind, kind);
        EXPECT_EQ(r.failure->position, want.position);
        // This is an exact double comparison. The expected values are whole numbers or, like
        // 1e300, exactly what the sum comes to, because 97+1e300 is 1e300 in double.
        EXPECT_EQ(r.failure->value, want.value);
        EXPECT_TRUE(r.text.empty());
    }
}

// These are named option sets shared by the rows. kEnterEof shows which of the two line-end rules
// wins when both are on.
constexpr AsciiEncodeOptions kNoOptions{};
constexpr AsciiEncodeOptions kEnter{.enterPlain = true};
constexpr AsciiEncodeOptions kEof{.eofProtection = true};
constexpr AsciiEncodeOptions kEnterEof{.enterPlain = true, .eofProtection = true};
constexpr AsciiEncodeOptions kAuto{.autoNedekodovat = true};

// ---------------------------------------------------------------- encoding

struct EncodeCase {
    std::string name;
    // The text may hold <nekodovat> markers. Between a pair of them bytes are copied uncoded. The
    // markers are dropped, or written as <nedekodovat> when autoNedekodovat is set. Failure
    // positions count input bytes, markers included: FailureAfterFenceCountsMarkers fails at
    // 11+1+11=23.
    std::string plain;
    // This value is added to each byte. It may be negative or fractional, and each sum is rounded
    // on its own: 'A' 65+2.5=67.5 and 'B' 66+2.5=68.5 both round to 68, 'D'.
    double code;
    AsciiEncodeOptions options;
    Outcome want;
};

class AsciiEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(AsciiEncodeTest, Encodes) {
    const auto &c = GetParam();
    expectOutcome(zk::asciiEncode(c.plain, c.code, c.options), c.want, CodingFailureKind::CannotEncode);
}

// NegativeCodeShiftsLineEndWithoutEnter turns CR 13 and LF 10 into 12 and 9.
// LineEndThatCannotBeShifted fails at 0 because 13-20=-7. With enterPlain the CR LF pair is
// copied, and only the lone CR at position 2 fails. A result of 26 (0x19+1, or CR 13+13) is
// written as "(", 0x1B, ")" under eofProtection. An encoded byte must land in 1..255: 'z' 122+200
// gives 322, and 'A'-65 gives 0, so both are refused.
const EncodeCase kEncodeCases[] = {
    {"ShiftsEveryCharacter", "Ab", 1, kNoOptions, gives("Bc")},
    {"EmptyText", "", 7, kNoOptions, gives("")},
    {"NegativeCodeKeepsLineEndWithEnter", "A\r\n", -1, kEnter, gives("\x40\r\n")},
    {"NegativeCodeShiftsLineEndWithoutEnter", "A\r\n", -1, kNoOptions, gives("\x40\x0C\x09")},
    {"EnterCodesLoneLineEnds", "\rA\n", 1, kEnter, gives("\x0E" "B\x0B")},
    {"EnterCodesLineFeedBeforeReturn", "\n\r\n\r", 1, kEnter, gives("\x0B\r\n\x0E")},
    {"EnterLoneLineEndThatCannotBeShifted", "\r\n\r", -20, kEnter, failsAt(2, -7)},
    {"EnterSavesLineEndsThatCouldNotBeShifted", "\r\n", -20, kEnter, gives("\r\n")},
    {"LineEndThatCannotBeShifted", "\r\n", -20, kNoOptions, failsAt(0, -7)},
    {"EofProtectionWritesTriple", "x\x19y", 1, kEof, gives("y(\x1B)z")},
    {"WithoutEofProtectionWritesCharacter26", "x\x19y", 1, kNoOptions, gives("y\x1Az")},
    {"EnterWinsOverEofProtection", "\r\n", 13, kEnterEof, gives("\r\n")},
    {"LoneReturnWithEnterGetsTriple", "\r", 13, kEnterEof, gives("(\x1B)")},
    {"LineEndShiftedTo26GetsTriple", "\r", 13, kEof, gives("(\x1B)")},
    {"SumZeroIsRefused", "A", -65, kNoOptions, failsAt(0, 0)},
    {"SumAbove255IsRefused", "z", 200, kNoOptions, failsAt(0, 322)},
    {"FailureReportsItsPosition", "abA", -65, kNoOptions, failsAt(2, 0)},
    {"LargestShift", "\x00"s, 255, kNoOptions, gives("\xFF")},
    {"ByteZeroShiftsToOne", "\x00"s, 1, kNoOptions, gives("\x01")},
    {"SmallestShift", "\xFF", -254, kNoOptions, gives("\x01")},
    {"SmallestShiftTooFar", "\xFE", -254, kNoOptions, failsAt(0, 0)},
    {"FencesWithAutoNedekodovat", "x<nekodovat>y<nekodovat>z", 1, kAuto,
     gives("y<nedekodovat>y<nedekodovat>{")},
    {"FencesWithoutAutoNedekodovat", "x<nekodovat>y<nekodovat>z", 1, kNoOptions, gives("yy{")},
    {"SingleMarkerLeavesTheRestPlain", "a<nekodovat>b\r\nc", 1, kNoOptions, gives("bb\r\nc")},
    {"FencedCharactersThatCouldNotBeShifted", "<nekodovat>\xFF\x01", 5, kNoOptions, gives("\xFF\x01")},
    {"FailureAfterFenceCountsMarkers", "<nekodovat>\x01<nekodovat>A", -65, kNoOptions, failsAt(23, 0)},
    {"LessThanInsideFenceIsCopied", "<nekodovat>a<b<nekodovat>c", 1, kNoOptions, gives("a<bd")},
    {"LessThanOutsideFenceIsShifted", "a<b", 1, kNoOptions, gives("b=c")},
    {"LessThanBeforeMarker", "<<nekodovat>", 1, kNoOptions, gives("=")},
    {"LessThanThatCannotBeShifted", "<", 200, kNoOptions, failsAt(0, 260)},
    {"IncompleteMarkerIsShifted", "<nekodovat", 1, kNoOptions, gives("=oflpepwbu")},
    {"MarkerIsCaseSensitive", "<NEKODOVAT>", 0.25, kNoOptions, gives("<NEKODOVAT>")},
    {"AdjacentMarkersOpenAndClose", "a<nekodovat><nekodovat>b", 1, kAuto,
     gives("b<nedekodovat><nedekodovat>c")},
    {"AutoNedekodovatWithoutMarkers", "Ab", 1, kAuto, gives("Bc")},
    // Each sum is rounded on its own, halves to the even neighbour.
    {"FractionalCodeRoundsEachSum", "AB", 2.5, kNoOptions, gives("DD")},
    {"NegativeFractionalCode", "AB", -0.5, kNoOptions, gives("@B")},
    {"FractionalCodeCanMakeZero", "\x00"s, 0.5, kNoOptions, failsAt(0, 0)},
    {"HugeCodeFails", "a", 1e300, kNoOptions, failsAt(0, 1e300)},
};

// Rows are named after their name field, so each name must be a unique, valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(Cases, AsciiEncodeTest, ::testing::ValuesIn(kEncodeCases),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------- decoding

struct DecodeCase {
    std::string name;
    std::string coded;
    double code;
    // This is the code as the user wrote it. The full pass copies "(" codeText ")" unchanged, so
    // with "+7" the text "(+7)" is kept. "(7)" is shifted instead: 40-7, 55-7 and 41-7 give '!',
    // '0' and '"'.
    std::string codeText;
    Outcome want;
};

class AsciiDecodeFullTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AsciiDecodeFullTest, Decodes) {
    const auto &c = GetParam();
    // Only asciiDecodeFull takes the code text. Its failures must be CannotDecode.
    expectOutcome(zk::asciiDecodeFull(c.coded, c.code, c.codeText), c.want, CodingFailureKind::CannotDecode);
}

const DecodeCase kFullCases[] = {
    {"ShiftsBack", "Bc", 1, "1", gives("Ab")},
    {"EmptyText", "", 1, "1", gives("")},
    {"LineEndPairIsCopied", "\x40\r\n", -1, "-1", gives("A\r\n")},
    {"LineEndPairThatCouldNotBeShiftedBack", "\r\n", 100, "100", gives("\r\n")},
    {"LoneCarriageReturnIsShifted", "\rA", 1, "1", gives("\x0C@")},
    {"LoneLineFeedIsShifted", "A\n", 1, "1", gives("@\x09")},
    {"LineFeedBeforeCarriageReturnIsShifted", "\n\r", 1, "1", gives("\x09\x0C")},
    {"OnlyTheCarriageReturnNextToTheLineFeedPairs", "\r\r\n\n", 1, "1", gives("\x0C\r\n\x09")},
    {"EofTriple", "y(\x1B)z", 1, "1", gives("x\x19y")},
    {"EofTripleWithLargestResult", "(\x1B)", -229, "-229", gives("\xFF")},
    {"EofTripleOutOfRange", "a(\x1B)", 30, "30", failsAt(1, -4)},
    {"EofTripleWithFractionalCode", "(\x1B)(\x1B)", 1.5, "1,5", gives("\x18\x18")},
    {"IncompleteEofTripleIsShifted", "(\x1B", 1, "1", gives("'\x1A")},
    {"OpeningBracketAtTheEnd", "a(", 1, "1", gives("`'")},
    {"FencesAreDroppedAndTheirContentCopied", "y<nedekodovat>y<nedekodovat>{", 1, "1", gives("xyz")},
    {"UnfencedTextIsShiftedBack", "yy{", 1, "1", gives("xxz")},
    {"UnclosedFenceCopiesTheRest", "b<nedekodovat>b(\x1B)\x01", 1, "1", gives("ab(\x1B)\x01")},
    {"FencedLineEndsAreCopied", "<nedekodovat>\r\n\r<nedekodovat>\r", 1, "1", gives("\r\n\r\x0C")},
    {"FencedCharactersThatCouldNotBeShiftedBack", "<nedekodovat>\x00<nedekodovat>\x01"s, 5, "5",
     failsAt(27, -4)},
    {"LessThanInsideFenceIsCopied", "<nedekodovat>a<b<nedekodovat>c", 1, "1", gives("a<bb")},
    {"IncompleteMarkerIsShifted", "<nedekodova", 1, "1", gives(";mdcdjncnu`")},
    {"CodeMarkerIsCopied", "a(7)b", 7, "7", gives("Z(7)[")},
    {"CodeMarkerKeepsThePlusSign", "(+7)", 7, "+7", gives("(+7)")},
    {"CodeMarkerWithoutThePlusSignIsShifted", "(7)", 7, "+7", gives("!0\"")},
    {"CodeMarkerKeepsBlanks", "( 7)", 7, " 7", gives("( 7)")},
    {"NegativeCodeMarker", "(-12)", -12, "-12", gives("(-12)")},
    {"CodeMarkerInsideFence", "<nedekodovat>(7)<nedekodovat>", 7, "7", gives("(7)")},
    {"UnclosedCodeMarkerIsShifted", "(7", 7, "7", gives("!0")},
    {"CodeMarkerWithWrongEndIsShifted", "(7a", 7, "7", gives("!0Z")},
    {"ZeroIsAValidResult", "\x05", 5, "5", gives("\x00"s)},
    {"ResultBelowZeroFails", "a\x03", 5, "5", failsAt(1, -2)},
    {"ResultAbove255Fails", "\xFF", -1, "-1", failsAt(0, 256)},
    {"FractionalCodeRoundsEachDifference", "DD", 2.5, "2,5", gives("BB")},
};

INSTANTIATE_TEST_SUITE_P(Cases, AsciiDecodeFullTest, ::testing::ValuesIn(kFullCases),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

class AsciiDecodeSimpleTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AsciiDecodeSimpleTest, Decodes) {
    const auto &c = GetParam();
    // These rows reuse DecodeCase, so codeText is left empty and ignored.
    expectOutcome(zk::asciiDecodeSimple(c.coded, c.code), c.want, CodingFailureKind::CannotDecode);
}

// The simple pass knows no markers; the code text plays no part in it.
const DecodeCase kSimpleCases[] = {
    {"ShiftsBack", "bc", 1, "", gives("ab")},
    {"EmptyText", "", 1, "", gives("")},
    {"LineEndsAreCopied", "b\r\nc", 1, "", gives("a\r\nb")},
    {"LoneLineEndsAreCopiedToo", "\n\rb\r", 1, "", gives("\n\ra\r")},
    {"MarkersAreShifted", "<nedekodovat>", 1, "", gives(";mdcdjncnu`s=")},
    {"TriplesAreShifted", "(\x1B)", 1, "", gives("'\x1A(")},
    {"ZeroIsAValidResult", "\x01", 1, "", gives("\x00"s)},
    {"ResultBelowZeroFails", "ab\x00"s, 1, "", failsAt(2, -1)},
    {"ResultAbove255Fails", "\xFE", -2, "", failsAt(0, 256)},
    {"FractionalCode", "DD", 2.5, "", gives("BB")},
};

INSTANTIATE_TEST_SUITE_P(Cases, AsciiDecodeSimpleTest, ::testing::ValuesIn(kSimpleCases),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// A text handed over as a view into a longer buffer ends where the view ends:
// a sequence cut off there is no sequence.
struct CutCase {
    std::string name;
    std::string buffer;
    // Only the first viewLength bytes of buffer are passed to the function.
    std::size_t viewLength;
    // The call under test is wrapped so that one test body serves both encoding and decoding.
    std::function<CodingResult(std::string_view)> run;
    std::string want;
};

class SequenceCutByViewTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(SequenceCutByViewTest, IsCodedCharacterByCharacter) {
    const auto &c = GetParam();
    // substr on a string_view still points into buffer, so the bytes after the view stay in
    // memory. Any read past the view's size would pick them up and change the result.
    const auto r = c.run(std::string_view(c.buffer).substr(0, c.viewLength));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.text, c.want);
}

// FenceWhenEncoding passes "ab<ne" with code 1 and expects "bc=of", so the cut-off marker is
// shifted like plain text. LineEndPair passes "b" and CR, and the CR, lacking its LF, becomes 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceCutByViewTest,
    ::testing::Values(
        CutCase{"FenceWhenEncoding", "ab<nekodovat>", 5,
                [](std::string_view text) { return zk::asciiEncode(text, 1, kAuto); }, "bc=of"},
        CutCase{"FenceWhenDecoding", "ab<nedekodovat>", 5,
                [](std::string_view text) { return zk::asciiDecodeFull(text, 1, "1"); }, "`a;md"},
        CutCase{"EofTriple", "b(\x1B)", 3, [](std::string_view text) { return zk::asciiDecodeFull(text, 1, "1"); },
                "a'\x1A"},
        CutCase{"CodeMarker", "b(7)", 3, [](std::string_view text) { return zk::asciiDecodeFull(text, 7, "7"); },
                "[!0"},
        CutCase{"LineEndPair", "b\r\n", 2, [](std::string_view text) { return zk::asciiDecodeFull(text, 1, "1"); },
                "a\x0C"}),
    [](const auto &paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------- typing

struct TypedCase {
    unsigned char plain;
    double code;
    // Empty where the result would fall outside 0..255.
    std::optional<unsigned char> coded;
};

class AsciiTypedCharTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(AsciiTypedCharTest, CodesOneCharacter) {
    const auto &c = GetParam();
    // The byte is streamed as an int, since an unsigned char would print as a raw character.
    EXPECT_EQ(zk::asciiCodeTypedChar(c.plain, c.code), c.coded) << "char " << int(c.plain) << " code " << c.code;
}

INSTANTIATE_TEST_SUITE_P(Cases, AsciiTypedCharTest,
                         ::testing::Values(TypedCase{'a', 1, 'b'}, TypedCase{'b', -1, 'a'},
                                           // Typing accepts 0, unlike encoding a whole text.
                                           TypedCase{'A', -65, 0}, TypedCase{'A', -66, std::nullopt},
                                           TypedCase{'7', 200, 255}, TypedCase{'8', 200, std::nullopt},
                                           TypedCase{'A', 2.5, 'D'}, TypedCase{'B', 2.5, 'D'},
                                           TypedCase{'\r', 1, 14}));

// ---------------------------------------------------------------- progress

using Pass = std::function<CodingResult(std::string_view, const zk::ProgressFn &)>;

struct ProgressCase {
    std::string name;
    Pass run;
};

class AsciiProgressTest : public ::testing::TestWithParam<ProgressCase> {
protected:
    // Every reported position is collected here. gtest builds a fresh fixture for each test, so
    // the vector starts empty.
    std::vector<std::size_t> positions;
    zk::ProgressFn record() {
        // The lambda captures this, so it must not outlive the fixture; it is only used inside the
        // running test.
        return [this](std::size_t p) { positions.push_back(p); };
    }
};

// Each pass runs with code 1 over runs of 'b', which every pass codes without failure.
const ProgressCase kPasses[] = {
    {"Encode",
     [](std::string_view text, const zk::ProgressFn &p) { return zk::asciiEncode(text, 1, kAuto, p); }},
    {"DecodeFull", [](std::string_view t, const zk::ProgressFn &p) { return zk::asciiDecodeFull(t, 1, "1", p); }},
    {"DecodeSimple", [](std::string_view t, const zk::ProgressFn &p) { return zk::asciiDecodeSimple(t, 1, p); }},
};

TEST_P(AsciiProgressTest, ReportsSparselyAndEndsAtTheLength) {
    // The text holds three full intervals plus 5 bytes, so its length cannot fall on a report
    // point.
    const std::string text(3 * zk::kProgressInterval + 5, 'b');
    ASSERT_TRUE(GetParam().run(text, record()).ok());
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), text.size());
    // The limit is at most one report per full interval plus the closing one. For 3*interval+5
    // bytes that allows four reports.
    EXPECT_LE(positions.size(), text.size() / zk::kProgressInterval + 1);
    // Positions must strictly increase, so no point may be reported twice.
    for (std::size_t k = 1; k < positions.size(); ++k) EXPECT_LT(positions[k - 1], positions[k]);
}

TEST_P(AsciiProgressTest, EmptyTextReportsZeroOnce) {
    ASSERT_TRUE(GetParam().run("", record()).ok());
    // An empty text still gets one report, at 0, which is also its length.
    EXPECT_EQ(positions, std::vector<std::size_t>{0});
}

TEST_P(AsciiProgressTest, FailureMakesNoFinalReport) {
    // Byte 0 cannot be shifted back by 1 nor does byte 255 shift forward;
    // put both far into the text.
    std::string text(2 * zk::kProgressInterval + 100, 'b');
    text[zk::kProgressInterval + 50] = '\x00';
    text[zk::kProgressInterval + 51] = '\xFF';
    const auto r = GetParam().run(text, record());
    ASSERT_FALSE(r.ok());
    // Reports made before the failure are allowed, but none may pass the failure position. This
    // also rules out reporting the length, which lies beyond it.
    for (std::size_t p : positions) EXPECT_LE(p, r.failure->position);
}

TEST_P(AsciiProgressTest, EmptyCallbackIsAllowed) {
    // An empty ProgressFn is passed, and the pass is expected to succeed without calling it.
    EXPECT_TRUE(GetParam().run(std::string(2 * zk::kProgressInterval, 'b'), {}).ok());
}

INSTANTIATE_TEST_SUITE_P(Passes, AsciiProgressTest, ::testing::ValuesIn(kPasses),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

struct MarkerProgressCase {
    std::string name;
    std::string marker;
    Pass run;
};

class MarkerAcrossChunkTest : public ::testing::TestWithParam<MarkerProgressCase> {};

// A marker that runs over a report point is reported at its last character,
// and the text around it is still coded as if there were no chunks at all.
TEST_P(MarkerAcrossChunkTest, ReportsThePositionAfterTheMarker) {
    const auto &c = GetParam();
    // The marker starts three bytes before the first report point, so it runs over that point.
    const std::size_t before = zk::kProgressInterval - 3;
    // The two markers fence in the middle "bb", and the last "bb" lies outside the fence and is
    // coded.
    const std::string text = std::string(before, 'b') + c.marker + "bb" + c.marker + "bb";
    std::vector<std::size_t> positions;
    const auto r = c.run(text, [&](std::size_t p) { positions.push_back(p); });
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(positions.size(), 2u);
    // The first report moves to just past the first marker instead of falling inside it.
    EXPECT_EQ(positions[0], before + c.marker.size());
    EXPECT_EQ(positions[1], text.size());
    // Encoding writes each marker as <nedekodovat>, 13 bytes each and 26 together, while decoding
    // drops them. The four b's supply the remaining 4 bytes.
    EXPECT_EQ(r.text.size(), before + 4 + (c.name == "Encode" ? 26 : 0));
    // At the first marker, encoding gives 'b'+1='c' and then the start of <nedekodovat>. Decoding
    // gives 'b'-1='a' and then the fenced "bb" copied unchanged.
    EXPECT_EQ(r.text.substr(before - 1, 3), c.name == "Encode" ? "c<n" : "abb");
}

INSTANTIATE_TEST_SUITE_P(
    Passes, MarkerAcrossChunkTest,
    ::testing::Values(
        MarkerProgressCase{"Encode", "<nekodovat>",
                           [](std::string_view text, const zk::ProgressFn &p) { return zk::asciiEncode(text, 1, kAuto, p); }},
        MarkerProgressCase{"DecodeFull", "<nedekodovat>",
                           [](std::string_view text, const zk::ProgressFn &p) {
                               return zk::asciiDecodeFull(text, 1, "1", p);
                           }}),
    [](const auto &paramInfo) { return paramInfo.param.name; });


// The first "<nekodovat>", or the start of one cut off by the text's end, as
// a plain search finds it, whatever vector instructions look for it and
// wherever it falls in their blocks.
TEST(FindNekodovatMarker, FindsWhatAPlainSearchFinds) {
    // This is the reference search. It returns the first index where the whole marker starts, or
    // where the text's remaining tail is a prefix of the marker, and text.size() when neither
    // occurs.
    const auto plainSearch = [](std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view rest = text.substr(i);
            if (rest.size() >= zk::kNekodovatMarker.size() ? rest.starts_with(zk::kNekodovatMarker)
                                                           : zk::kNekodovatMarker.starts_with(rest))
                return i;
        }
        return text.size();
    };
    // These hand-picked texts cover partial markers, the decoding marker that shares the "<ne"
    // start, a doubled '<', and a marker cut off at the end.
    const std::vector<std::string> fixed = {"", "a", "<", "a<", "<n", "x<nekodovat>y", "<nx <neko", "<nekodovaX",
                                            "<nekodovat", "<<nekodovat>", "<ne<nedekodovat>", "<nekodovat>"};
    const std::vector<std::string> parts = {"<", "<n", "<ne", "<nekodovat>", "<nedekodovat>", "n", "<<"};
    // A fixed seed gives the same random texts on every run.
    std::mt19937 rng(11);
    for (const std::string_view kernel : zk::detail::asciiBlockKernels()) {
        // Each listed kernel is selected in turn, so all of them are checked against the same
        // fixed and random texts.
        zk::detail::useAsciiBlockKernel(kernel);
        for (const std::string &text : fixed) EXPECT_EQ(zk::findNekodovatMarker(text), plainSearch(text)) << text;
        for (int round = 0; round < 300; ++round) {
            // Each random text is up to 199 'a's with zero to three pieces inserted at random
            // spots, so marker pieces land at varied offsets within the kernels' blocks.
            std::string text(rng() % 200, 'a');
            for (int k = rng() % 4; k > 0; --k) text.insert(rng() % (text.size() + 1), parts[rng() % parts.size()]);
            EXPECT_EQ(zk::findNekodovatMarker(text), plainSearch(text)) << kernel << ": " << text;
        }
    }
    zk::detail::useAsciiBlockKernel(zk::detail::asciiBlockKernels().back());
}

} // namespace
