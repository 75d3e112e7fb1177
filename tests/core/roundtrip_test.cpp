// Decoding what was encoded gives the plain text back, with every code the
// window accepts, except where the coded form cannot tell: those exceptions
// are spelled out at the end.

#include "core/ascii_coder.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using zk::AsciiEncodeOptions;

// The window rejects code 0 for the ASCII method.
std::vector<int> allAsciiCodes() {
    std::vector<int> codes;
    for (int c = -255; c <= 255; ++c)
        if (c != 0) codes.push_back(c);
    return codes;
}

// A spread over -500..500 with the edges and the codes near the byte range.
std::vector<int> xorCodes() {
    std::vector<int> codes{-500, -256, -255, -1, 0, 1, 65, 255, 256, 500};
    for (int c = -497; c < 500; c += 13) codes.push_back(c);
    return codes;
}

// A shifted code that encoding accepts and that cannot
// start a sequence the full decoding pass recognises: no '(' (triples, code
// markers), no '<' (fences), no line end.
bool safeShift(int s) {
    return s >= 1 && s <= 255 && s != '\r' && s != '\n' && s != '(' && s != '<';
}

// Bytes 1..255 with a safe shift. The plain side leaves out '<' too, so no
// "<nekodovat>" arises by chance, and line ends, which the generator writes
// itself.
std::vector<unsigned char> safeAlphabet(int code) {
    std::vector<unsigned char> bytes;
    for (int b = 1; b <= 255; ++b)
        if (b != '<' && b != '\r' && b != '\n' && safeShift(b + code))
            bytes.push_back(static_cast<unsigned char>(b));
    return bytes;
}

// Random text of about `length` bytes from the alphabet, with CR LF pairs
// mixed in when `lineEnds` is set.
std::string randomText(std::mt19937 &rng, const std::vector<unsigned char> &alphabet, bool lineEnds,
                       std::size_t length) {
    std::string s;
    while (s.size() < length) {
        if (lineEnds && (alphabet.empty() || rng() % 16 == 0)) {
            s += "\r\n";
        } else if (!alphabet.empty()) {
            s += static_cast<char>(alphabet[rng() % alphabet.size()]);
        } else {
            break;
        }
    }
    return s;
}

// Lengths 0..12 first (the shortest texts), then longer ones, one of them
// over a few progress report points.
std::size_t lengthFor(std::mt19937 &rng, int round) {
    if (round == 0) return rng() % 13;
    if (round == 1) return 13 + rng() % 300;
    return rng() % (3 * zk::kProgressInterval);
}

constexpr int kRounds = 3;

// ---------------------------------------------------------------- ASCII

class AsciiRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(AsciiRoundTrip, FullPassGivesThePlainTextBack) {
    const int code = GetParam();
    const std::string codeText = std::to_string(code);
    std::mt19937 rng(static_cast<unsigned>(code + 1000));
    for (bool enterPlain : {false, true}) {
        // Without the Enter option a line end is shifted like any other pair
        // of characters, so both shifted codes must be safe. With it a pair
        // is copied and a lone CR or LF is shifted, so where both shift
        // safely they are mixed in alone as well.
        const bool lineEndsShift = safeShift('\r' + code) && safeShift('\n' + code);
        auto alphabet = safeAlphabet(code);
        if (enterPlain && lineEndsShift) alphabet.insert(alphabet.end(), {'\r', '\n', '\r', '\n'});
        const bool lineEnds = enterPlain || lineEndsShift;
        for (bool eofProtection : {false, true}) {
            const AsciiEncodeOptions options{.enterPlain = enterPlain, .eofProtection = eofProtection};
            for (int round = 0; round < kRounds; ++round) {
                const std::string plain = randomText(rng, alphabet, lineEnds, lengthFor(rng, round));
                const auto coded = zk::asciiEncode(plain, code, options);
                ASSERT_TRUE(coded.ok()) << "code " << code << " at " << coded.failure->position;
                const auto decoded = zk::asciiDecodeFull(coded.text, code, codeText);
                ASSERT_TRUE(decoded.ok()) << "code " << code << " at " << decoded.failure->position;
                ASSERT_EQ(decoded.text, plain)
                    << "code " << code << " enter " << enterPlain << " eof " << eofProtection;
            }
        }
    }
}

TEST_P(AsciiRoundTrip, FencedSectionsComeBackWithAutoNedekodovat) {
    const int code = GetParam();
    std::mt19937 rng(static_cast<unsigned>(code + 5000));
    const auto alphabet = safeAlphabet(code);
    // Fenced text is never shifted, so any byte but '<' may stand there, lone
    // line ends too.
    std::vector<unsigned char> fencedAlphabet;
    for (int b = 1; b <= 255; ++b)
        if (b != '<') fencedAlphabet.push_back(static_cast<unsigned char>(b));

    for (bool enterPlain : {false, true}) {
        const AsciiEncodeOptions options{
            .enterPlain = enterPlain, .eofProtection = (code & 1) != 0, .autoNedekodovat = true};
        for (int round = 0; round < kRounds; ++round) {
            std::string plain, expected;
            const std::size_t length = lengthFor(rng, round);
            bool fenced = false;
            while (plain.size() < length) {
                const std::size_t piece = rng() % 40;
                const std::string text =
                    fenced ? randomText(rng, fencedAlphabet, false, piece) : randomText(rng, alphabet, enterPlain, piece);
                plain += text;
                expected += text;
                plain += zk::kNekodovatMarker;
                fenced = !fenced;
            }
            const auto coded = zk::asciiEncode(plain, code, options);
            ASSERT_TRUE(coded.ok()) << "code " << code << " at " << coded.failure->position;
            const auto decoded = zk::asciiDecodeFull(coded.text, code, std::to_string(code));
            ASSERT_TRUE(decoded.ok()) << "code " << code << " at " << decoded.failure->position;
            ASSERT_EQ(decoded.text, expected) << "code " << code << " enter " << enterPlain;
        }
    }
}

TEST_P(AsciiRoundTrip, SimplePassGivesTypedTextBack) {
    const int code = GetParam();
    std::mt19937 rng(static_cast<unsigned>(code + 9000));
    // Typing codes every character but Enter, which inserts a plain CR LF;
    // a typed character must not turn into a line end.
    std::vector<unsigned char> alphabet;
    for (int b = 1; b <= 255; ++b) {
        const int s = b + code;
        if (b != '\r' && b != '\n' && s >= 0 && s <= 255 && s != '\r' && s != '\n')
            alphabet.push_back(static_cast<unsigned char>(b));
    }
    for (int round = 0; round < kRounds; ++round) {
        const std::string plain = randomText(rng, alphabet, true, lengthFor(rng, round));
        std::string typed;
        for (std::size_t k = 0; k < plain.size(); ++k) {
            if (plain[k] == '\r' || plain[k] == '\n') {
                typed += plain[k];
                continue;
            }
            const auto c = zk::asciiCodeTypedChar(static_cast<unsigned char>(plain[k]), code);
            ASSERT_TRUE(c.has_value());
            typed += static_cast<char>(*c);
        }
        const auto decoded = zk::asciiDecodeSimple(typed, code);
        ASSERT_TRUE(decoded.ok()) << "code " << code << " at " << decoded.failure->position;
        ASSERT_EQ(decoded.text, plain) << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCode, AsciiRoundTrip, ::testing::ValuesIn(allAsciiCodes()),
                         [](const auto &paramInfo) {
                             return (paramInfo.param < 0 ? "Minus" : "Plus") + std::to_string(std::abs(paramInfo.param));
                         });

// Sequences that run over a progress report point are still recognised.
class AsciiAroundReportPoint : public ::testing::TestWithParam<std::size_t> {};

TEST_P(AsciiAroundReportPoint, SequencesAcrossTheReportPoint) {
    const std::size_t at = GetParam();
    const std::string before(at, 'a');
    const AsciiEncodeOptions options{.enterPlain = true, .eofProtection = true, .autoNedekodovat = true};
    // Fence, EOF triple (char 25 with code 1) and line end pair.
    for (const std::string &middle : {std::string(zk::kNekodovatMarker) + "x<y" + std::string(zk::kNekodovatMarker),
                                     std::string("\x19"), std::string("\r\n")}) {
        const std::string plain = before + middle + "bc";
        const auto coded = zk::asciiEncode(plain, 1, options);
        ASSERT_TRUE(coded.ok());
        const auto decoded = zk::asciiDecodeFull(coded.text, 1, "1");
        ASSERT_TRUE(decoded.ok());
        const bool hasMarkers = middle.front() == '<';
        EXPECT_EQ(decoded.text, hasMarkers ? before + "x<ybc" : plain);
    }
    // The code marker that the insert-code command puts into coded text.
    const std::string coded = std::string(at, 'b') + "(+1)" + "b";
    const auto decoded = zk::asciiDecodeFull(coded, 1, "+1");
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.text, std::string(at, 'a') + "(+1)" + "a");
}

INSTANTIATE_TEST_SUITE_P(Offsets, AsciiAroundReportPoint,
                         ::testing::Range(zk::kProgressInterval - 14, zk::kProgressInterval + 2));

// ---------------------------------------------------------------- Xor

class XorRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(XorRoundTrip, GivesThePlainTextBack) {
    const int code = GetParam();
    std::mt19937 rng(static_cast<unsigned>(code + 20000));
    std::vector<unsigned char> everyByte;
    for (int b = 0; b <= 255; ++b) everyByte.push_back(static_cast<unsigned char>(b));

    for (bool enterPlain : {false, true}) {
        for (int round = 0; round < 2 * kRounds; ++round) {
            std::string plain = randomText(rng, everyByte, true, lengthFor(rng, round % kRounds));
            // Half of the texts start with the character whose code equals the code.
            if (round >= kRounds && code >= 0 && code <= 255 && !plain.empty()) plain[0] = static_cast<char>(code);
            const auto coded = zk::xorEncode(plain, code, enterPlain);
            ASSERT_TRUE(coded.ok());
            // The code file holds the coded text and a line end.
            for (const std::string &source : {coded.text, coded.text + "\r\n"}) {
                const auto decoded = zk::xorDecode(source, code);
                if (!plain.empty() && static_cast<unsigned char>(plain[0]) == code) {
                    // Its number is 0, which marks a source that is not Xor-coded.
                    ASSERT_FALSE(decoded.ok());
                    EXPECT_EQ(decoded.failure->kind, zk::CodingFailureKind::NotXorCoded);
                    EXPECT_EQ(decoded.failure->position, enterPlain && plain[0] == '\n' ? 2u : 1u);
                } else {
                    ASSERT_TRUE(decoded.ok()) << "code " << code << " at " << decoded.failure->position;
                    ASSERT_EQ(decoded.text, plain) << "code " << code << " enter " << enterPlain;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spread, XorRoundTrip, ::testing::ValuesIn(xorCodes()), [](const auto &paramInfo) {
    return (paramInfo.param < 0 ? "Minus" : "Plus") + std::to_string(std::abs(paramInfo.param));
});

// ---------------------------------------------------------------- exceptions

enum class Decoder { Full, Simple };

struct ExceptionCase {
    std::string name;
    std::string plain;
    double code;
    std::string codeText;
    AsciiEncodeOptions options;
    Decoder decoder;
    std::string decoded;
};

class AsciiRoundTripException : public ::testing::TestWithParam<ExceptionCase> {};

// Each case encodes fine, and the decoding gives something other than the
// plain text, as described.
TEST_P(AsciiRoundTripException, DecodesToSomethingElse) {
    const auto &c = GetParam();
    std::string coded;
    if (c.decoder == Decoder::Full) {
        const auto r = zk::asciiEncode(c.plain, c.code, c.options);
        ASSERT_TRUE(r.ok());
        coded = r.text;
    } else {
        for (char ch : c.plain) coded += static_cast<char>(*zk::asciiCodeTypedChar(static_cast<unsigned char>(ch), c.code));
    }
    const auto r = c.decoder == Decoder::Full ? zk::asciiDecodeFull(coded, c.code, c.codeText)
                                              : zk::asciiDecodeSimple(coded, c.code);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.text, c.decoded);
    EXPECT_NE(r.text, c.plain);
}

constexpr AsciiEncodeOptions kNone{};
constexpr AsciiEncodeOptions kEnter{.enterPlain = true};
constexpr AsciiEncodeOptions kAuto{.autoNedekodovat = true};

const ExceptionCase kExceptions[] = {
    // The shift makes a line end pair, which decoding copies.
    {"ChanceLineEnd", "\x0C\x09", 1, "1", kNone, Decoder::Full, "\r\n"},
    {"ChanceLineEndWithEnter", "\x0C\x09", 1, "1", kEnter, Decoder::Full, "\r\n"},
    // The shift makes an EOF triple, which decoding reads as one character.
    {"ChanceEofTriple", "'\x1A(", 1, "1", kNone, Decoder::Full, "\x19"},
    // The shift makes the code marker, which decoding copies.
    {"ChanceCodeMarker", "!0\"", 7, "7", kNone, Decoder::Full, "(7)"},
    // The shift makes "<nedekodovat>": the rest is copied, not shifted back.
    {"ChanceFence", "a;mdcdjncnu`s=b", 1, "1", kNone, Decoder::Full, "ac"},
    // Fenced text that was not fenced again for decoding is shifted back.
    {"FenceWithoutAutoNedekodovat", "x<nekodovat>y<nekodovat>z", 1, "1", kNone, Decoder::Full, "xxz"},
    // With it the section comes back, but the markers do not.
    {"FenceMarkersAreDropped", "x<nekodovat>y<nekodovat>z", 1, "1", kAuto, Decoder::Full, "xyz"},
    // Two characters can round to one coded character.
    {"FractionalCode", "AB", 2.5, "2,5", kNone, Decoder::Full, "BB"},
    // A typed character that turns into a line end stays one.
    {"TypedCharacterBecomesLineEnd", "\x0C", 1, "", kNone, Decoder::Simple, "\r"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AsciiRoundTripException, ::testing::ValuesIn(kExceptions),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

} // namespace
