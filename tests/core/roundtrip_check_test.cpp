// The round-trip check: which texts do not come back from their own coding,
// where they first differ, and why; and the texts of the warning.

#include "core/roundtrip_check.h"

#include "core/cp1250.h"
#include "core/numbers.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using zk::AsciiEncodeOptions;
using zk::CodingMethod;
using zk::RoundTripOutcome;
using zk::RoundTripReason;

constexpr AsciiEncodeOptions kNone{};
constexpr AsciiEncodeOptions kEnter{.enterPlain = true};
constexpr AsciiEncodeOptions kEof{.eofProtection = true};
constexpr AsciiEncodeOptions kAuto{.autoNedekodovat = true};
constexpr AsciiEncodeOptions kAll{.enterPlain = true, .eofProtection = true, .autoNedekodovat = true};

struct Case {
    std::string name;
    CodingMethod method;
    std::string plain;
    double code;
    std::string codeText;
    AsciiEncodeOptions options;
    RoundTripOutcome outcome;
    std::size_t position;
    RoundTripReason reason;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

constexpr auto A = CodingMethod::Ascii;
constexpr auto X = CodingMethod::Xor;
constexpr auto Ok = RoundTripOutcome::Reversible;
constexpr auto Bad = RoundTripOutcome::Irreversible;
constexpr auto NoEncode = RoundTripOutcome::EncodingFails;
using R = RoundTripReason;

const Case kCases[] = {
    {"PlainLetters", A, "Ab", 1, "1", kNone, Ok, 0, R::None},
    {"EmptyText", A, "", 1, "1", kNone, Ok, 0, R::None},
    {"LineEndsShiftedWithoutEnter", A, "a\r\nb", 1, "1", kNone, Ok, 0, R::None},
    {"LineEndsKeptWithEnter", A, "a\r\nb\r\n", -1, "-1", kEnter, Ok, 0, R::None},

    // Fences: nobody expects the "<nekodovat>" markers back, so with
    // automatic <nedekodovat> a fenced text comes back; without it the
    // section is shifted back, reported at its first character.
    {"FenceWithAuto", A, "x<nekodovat>y<nekodovat>z", 1, "1", kAuto, Ok, 0, R::None},
    // Inside the fence decoding copies everything, a lone CR and the code
    // marker too; a LF right after it is alone, and coded.
    {"FenceWithAutoAndEverything", A, "<nekodovat>(1)\r\n\x19\r<nekodovat>\r\n\x19", 1, "1", kAll, Ok, 0,
     R::None},
    {"LoneLineFeedRightAfterFence", A, "<nekodovat>(1)\r\n\x19\r<nekodovat>\n\x19", 1, "1", kAll, Ok, 0,
     R::None},
    {"LoneMarkerWithAuto", A, "ab<nekodovat>cd", 5, "5", kAuto, Ok, 0, R::None},
    {"FenceWithoutAuto", A, "x<nekodovat>y<nekodovat>z", 1, "1", kNone, Bad, 12, R::FenceWithoutAutoNedekodovat},
    {"EmptyFenceWithoutAuto", A, "ab<nekodovat><nekodovat>", 1, "1", kNone, Ok, 0, R::None},
    // Decoding copies a CR LF pair, fenced or not.
    {"FencedLineEndWithoutAuto", A, "a<nekodovat>\r\n<nekodovat>b", 1, "1", kNone, Ok, 0, R::None},
    {"FencedLoneReturnWithoutAuto", A, "a<nekodovat>\rb", 1, "1", kEnter, Bad, 12,
     R::FenceWithoutAutoNedekodovat},
    // A fenced CR meets a character shifted to LF once the markers are gone.
    {"ShiftedLineFeedMeetsFencedReturn", A, "<nekodovat>\r<nekodovat>\x09", 1, "1", kNone, Bad, 23,
     R::CodedToLineEnd},
    {"ShiftedLineFeedAfterFenceWithAuto", A, "<nekodovat>\r<nekodovat>\x09", 1, "1", kAuto, Ok, 0, R::None},
    // A fenced "<nedekodovat>" is copied and then taken for a marker.
    {"NedekodovatInsideFenceWithAuto", A, "<nekodovat><nedekodovat><nekodovat>", 1, "1", kAuto, Bad, 11,
     R::NedekodovatInFence},
    {"NedekodovatInsideFenceWithoutAuto", A, "a<nekodovat><nedekodovat>", 1, "1", kNone, Bad, 12,
     R::FenceWithoutAutoNedekodovat},
    // The fenced "a" cannot be shifted back by 100: decoding stops after "x".
    {"FenceWithoutAutoCannotBeDecoded", A, "x<nekodovat>a", 100, "100", kNone, Bad, 12,
     R::FenceWithoutAutoNedekodovat},
    // A fenced code marker is copied both ways.
    {"FencedCodeMarkerWithoutAuto", A, "<nekodovat>(7)<nekodovat>", 7, "7", kNone, Ok, 0, R::None},
    // Xor knows no fences: the markers come back as text.
    {"XorKeepsMarkers", X, "a<nekodovat>b", 3, "3", kAuto, Ok, 0, R::None},
    // Outside a fence, "<nedekodovat>" is shifted like any text.
    {"NedekodovatOutsideFence", A, "a<nedekodovat>b", 1, "1", kNone, Ok, 0, R::None},
    // Characters that shift to "<nedekodovat>".
    {"CodedToNedekodovat", A, "a;mdcdjncnu`s=b", 1, "1", kNone, Bad, 1, R::CodedToNedekodovat},

    // Line ends with the Enter option: a pair is copied, a lone CR or LF is
    // coded like any character, so all of them come back.
    {"LoneCarriageReturn", A, "\rA", 1, "1", kEnter, Ok, 0, R::None},
    {"LoneLineFeed", A, "A\n", 1, "1", kEnter, Ok, 0, R::None},
    {"LineFeedBeforeCarriageReturn", A, "a\n\rb", 1, "1", kEnter, Ok, 0, R::None},
    {"LoneCarriageReturnShiftedFar", A, "ab\rcd", 20, "20", kEnter, Ok, 0, R::None},
    {"LoneReturnBeforeCodedLineFeed", A, "\r\x09", 1, "1", kEnter, Ok, 0, R::None},
    {"CodedReturnBeforeLoneLineFeed", A, "a\x0C\n", 1, "1", kEnter, Ok, 0, R::None},
    // Two characters coded to CR and LF make a pair, which decoding copies.
    {"CodedLineEndPair", A, "ab\x0C\x09", 1, "1", kNone, Bad, 2, R::CodedToLineEnd},
    {"CodedLineEndPairWithEnter", A, "ab\x0C\x09", 1, "1", kEnter, Bad, 2, R::CodedToLineEnd},
    {"CodedReturnBeforeKeptLineEnd", A, "a\x0C\r\n", 1, "1", kEnter, Ok, 0, R::None},
    // A character coded to CR or LF alone is shifted back.
    {"CodedCarriageReturnAlone", A, "\x0C" "A\x09", 1, "1", kNone, Ok, 0, R::None},

    // EOF triple: written by the protection it comes back; spelled by the
    // shift it is read as one character.
    {"EofProtection", A, "a\x19z", 1, "1", kEof, Ok, 0, R::None},
    {"PlainEofTripleIsShifted", A, "(\x1B)", 1, "1", kEof, Ok, 0, R::None},
    {"CodedToEofTriple", A, "ab'\x1A(cd", 1, "1", kNone, Bad, 2, R::CodedToEofTriple},
    // With code 27 the triple stands for the code -1, which decoding refuses.
    {"CodedToEofTripleCannotBeDecoded", A, std::string("\r\0\x0E", 3), 27, "27", kNone, Bad, 0,
     R::CodedToEofTriple},

    // Code marker: only a coded one is kept by decoding, as typed.
    {"PlainCodeMarkerIsShifted", A, "(7)", 7, "7", kNone, Ok, 0, R::None},
    {"CodedToCodeMarker", A, "a!0\"", 7, "7", kNone, Bad, 1, R::CodedToCodeMarker},
    {"CodedToCodeMarkerWithSign", A, "!$0\"", 7, "+7", kNone, Bad, 0, R::CodedToCodeMarker},
    {"SignMissingFromCodeText", A, "!$0\"", 7, "7", kNone, Ok, 0, R::None},

    // A code with a half: 'A' goes to 68 and back to 66; 'B' comes back.
    {"HalfCode", A, "BA", 2.5, "2,5", kNone, Bad, 1, R::HalfCodeRounding},
    {"HalfCodeThroughEofTriple", A, "\x17", 2.5, "2,5", kEof, Bad, 0, R::HalfCodeRounding},
    {"OtherFractionComesBack", A, "ABCabc", 2.3, "2,3", kNone, Ok, 0, R::None},
    // A code below one half shifts nothing, so the text's own sequences
    // reach decoding as they stand.
    {"TinyCodeKeepsTriple", A, "a(\x1B)", 0.4, "0,4", kNone, Bad, 1, R::CodedToEofTriple},
    {"TinyCodeKeepsNedekodovat", A, "<nedekodovat>", 0.4, "0,4", kNone, Bad, 0, R::CodedToNedekodovat},
    {"TinyCodeKeepsCodeMarker", A, "(0,4)", 0.4, "0,4", kNone, Ok, 0, R::None},

    // Encoding failures are not round-trip problems.
    {"CannotEncode", A, "zA", -65, "-65", kNone, NoEncode, 1, R::None},
    {"XorCodeTooLarge", X, "A", 1e10, "1e10", kNone, NoEncode, 0, R::None},

    // Xor: only a first character whose code is the code does not come back.
    {"Xor", X, "AB\r\n\x1A", 1, "1", kNone, Ok, 0, R::None},
    {"XorWithEnter", X, "\nA\r\nB\r", 300, "300", kEnter, Ok, 0, R::None},
    {"XorFirstCharacterIsCode", X, "AB", 65, "65", kNone, Bad, 0, R::XorFirstCharacterIsCode},
    {"XorRoundedCodeIsFirstCharacter", X, "AB", 65.4, "65,4", kNone, Bad, 0, R::XorFirstCharacterIsCode},
    {"XorCodeLaterInText", X, "BA", 65, "65", kNone, Ok, 0, R::None},
};

class RoundTripCheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTripCheckCase, ReportsOutcomePositionAndReason) {
    const Case &c = GetParam();
    const auto r = zk::checkRoundTrip(c.plain, c.method, c.code, c.codeText, c.options);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.reversible(), c.outcome == Ok);
    if (c.outcome != Ok) {
        EXPECT_EQ(r.position, c.position);
    }
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(r.encodingFailure.has_value(), c.outcome == NoEncode);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundTripCheckCase, ::testing::ValuesIn(kCases),
                         [](const auto &test) { return test.param.name; });

// ---------------------------------------------------------------- random

// Texts built from pieces, biased towards the sequences that coding and
// decoding treat specially, both as they stand and as the plain characters
// that the shift turns into them.
class TextMaker {
public:
    TextMaker(std::mt19937 &rng, double code, const std::string &codeText) : m_rng(rng), m_code(code) {
        for (const std::string &s : {std::string(zk::kNekodovatMarker), std::string(zk::kNedekodovatMarker),
                                     std::string("("), std::string(")"), std::string("\r"), std::string("\n"),
                                     std::string("\r\n"), std::string("\x1A"), std::string("\x1B"),
                                     std::string(zk::kEofTriple), "(" + codeText + ")", codeText}) {
            m_pieces.push_back(s);
            if (auto back = shiftedBack(s)) m_pieces.push_back(*back);
        }
    }

    std::string make(std::size_t pieces) {
        std::string s;
        for (std::size_t k = 0; k < pieces; ++k) {
            if (m_rng() % 2 == 0) {
                s += m_pieces[m_rng() % m_pieces.size()];
            } else {
                for (std::size_t n = m_rng() % 4; n > 0; --n) s += randomByte();
            }
        }
        return s;
    }

private:
    // Mostly a byte that the code can shift, so that most texts encode.
    char randomByte() {
        for (int tries = 0; tries < 8; ++tries) {
            const auto b = static_cast<unsigned char>(m_rng() % 256);
            const double s = zk::roundHalfEven(b + m_code);
            if (s >= 1 && s <= 255) return static_cast<char>(b);
        }
        return static_cast<char>(m_rng() % 256);
    }

    // The plain text that the shift turns into `coded`, when there is one.
    std::optional<std::string> shiftedBack(const std::string &coded) const {
        std::string plain;
        for (const char c : coded) {
            const double b = zk::roundHalfEven(static_cast<unsigned char>(c) - m_code);
            if (b < 0 || b > 255) return std::nullopt;
            plain += static_cast<char>(static_cast<unsigned char>(b));
        }
        return plain;
    }

    std::mt19937 &m_rng;
    double m_code;
    std::vector<std::string> m_pieces;
};

struct Expected {
    RoundTripOutcome outcome;
    std::size_t position = 0;
};

// The text the user means to get back, with the place in `plain` of each
// of its characters: ASCII encoding drops every "<nekodovat>" marker (or
// writes "<nedekodovat>", dropped by decoding), so they are not expected.
struct Reference {
    std::string text;
    std::vector<std::size_t> where;
};

Reference referenceFor(const std::string &plain, CodingMethod method) {
    Reference r;
    const std::string marker(zk::kNekodovatMarker);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (method == CodingMethod::Ascii && plain.compare(i, marker.size(), marker) == 0) {
            i += marker.size() - 1;
            continue;
        }
        r.text += plain[i];
        r.where.push_back(i);
    }
    r.where.push_back(plain.size());
    return r;
}

// What an encoding followed by a decoding actually gives. A refused coded
// text counts as decoded up to where decoding stopped.
Expected actualRoundTrip(const std::string &plain, CodingMethod method, double code, const std::string &codeText,
                         const AsciiEncodeOptions &options) {
    const auto coded = method == CodingMethod::Ascii ? zk::asciiEncode(plain, code, options)
                                                     : zk::xorEncode(plain, code, options.enterPlain);
    if (!coded.ok()) return {RoundTripOutcome::EncodingFails, coded.failure->position};
    const auto decodeFn = [&](const std::string &text) {
        return method == CodingMethod::Ascii ? zk::asciiDecodeFull(text, code, codeText) : zk::xorDecode(text, code);
    };
    const Reference reference = referenceFor(plain, method);
    const auto whole = decodeFn(coded.text);
    if (whole.ok() && whole.text == reference.text) return {RoundTripOutcome::Reversible};
    const auto decoded = whole.ok() ? whole : decodeFn(coded.text.substr(0, whole.failure->position));
    EXPECT_TRUE(decoded.ok());
    std::size_t k = 0;
    while (k < reference.text.size() && k < decoded.text.size() && reference.text[k] == decoded.text[k]) ++k;
    return {RoundTripOutcome::Irreversible, reference.where[k]};
}

TEST(RoundTripCheckRandom, AgreesWithEncodingThenDecoding) {
    std::mt19937 rng(20240615);
    std::map<RoundTripReason, int> seen;
    for (int round = 0; round < 30000; ++round) {
        const bool xorMethod = round % 8 == 0;
        double code;
        std::string codeText;
        if (xorMethod) {
            const int whole = static_cast<int>(rng() % 1001) - 500;
            code = whole;
            codeText = std::to_string(whole);
        } else {
            int whole = static_cast<int>(rng() % 511) - 255;
            if (whole == 0) whole = 1;
            code = whole;
            codeText = whole > 0 && rng() % 4 == 0 ? "+" : "";
            codeText += std::to_string(whole);
            if (rng() % 16 == 0) {
                code = whole + (whole > 0 ? -0.5 : 0.5);
                codeText = std::to_string(static_cast<int>(std::trunc(code))) + ",5";
            }
            // Small codes make the text's own sequences reach the coded text.
            if (rng() % 8 == 0) {
                const int small = static_cast<int>(rng() % 5) - 2;
                code = small == 0 ? 0.4 : small;
                codeText = small == 0 ? "0,4" : std::to_string(small);
            }
        }
        const AsciiEncodeOptions options{
            .enterPlain = rng() % 2 == 0, .eofProtection = rng() % 2 == 0, .autoNedekodovat = rng() % 2 == 0};
        TextMaker maker(rng, code, codeText);
        std::string plain = maker.make(rng() % 12);
        // Xor: a text starting with the character of the code now and then.
        if (xorMethod && !plain.empty() && code >= 0 && code <= 255 && rng() % 4 == 0)
            plain[0] = static_cast<char>(static_cast<unsigned char>(code));

        const auto method = xorMethod ? CodingMethod::Xor : CodingMethod::Ascii;
        const auto expected = actualRoundTrip(plain, method, code, codeText, options);
        const auto r = zk::checkRoundTrip(plain, method, code, codeText, options);
        const std::string shown = "round " + std::to_string(round) + " code " + codeText + " text " +
                                  zk::roundTripExcerpt(plain, 0, plain.size());
        ASSERT_EQ(r.outcome, expected.outcome) << shown;
        if (expected.outcome == RoundTripOutcome::Reversible) continue;
        ASSERT_EQ(r.position, expected.position) << shown;
        if (expected.outcome == RoundTripOutcome::Irreversible) {
            ASSERT_NE(r.reason, RoundTripReason::Unknown) << shown;
            ++seen[r.reason];
            // The caller that encoded already gets the same answer.
            const auto coded = xorMethod ? zk::xorEncode(plain, code, options.enterPlain)
                                         : zk::asciiEncode(plain, code, options);
            const auto again = zk::checkCodedRoundTrip(plain, coded.text, method, code, codeText, options);
            ASSERT_EQ(again.position, r.position) << shown;
            ASSERT_EQ(again.reason, r.reason) << shown;
        }
    }
    // The texts reach every reason, so the agreement above covers them all.
    for (const auto reason : {R::FenceWithoutAutoNedekodovat, R::NedekodovatInFence, R::CodedToNedekodovat,
                              R::CodedToLineEnd, R::CodedToEofTriple,
                              R::CodedToCodeMarker, R::HalfCodeRounding, R::XorFirstCharacterIsCode})
        EXPECT_GT(seen[reason], 0) << static_cast<int>(reason);
}

// A full text box of plain letters: the check passes without a word.
TEST(RoundTripCheckRandom, FullTextBoxComesBack) {
    std::string plain;
    while (plain.size() < 32766) plain += "Prvy riadok textu, ktory sa zakoduje a dekoduje spat.\r\n";
    plain.resize(32766);
    EXPECT_TRUE(zk::checkRoundTrip(plain, A, 3, "3", kEnter).reversible());
    EXPECT_TRUE(zk::checkRoundTrip(plain.substr(0, 8000), X, 77, "77", kEnter).reversible());
}

// ---------------------------------------------------------------- window texts

std::string utf8(const std::string &bytes) { return zk::cp1250::toUtf8(bytes); }

TEST(RoundTripExcerpt, MarksTheCharacterAndShowsControlCodes) {
    EXPECT_EQ(utf8(zk::roundTripExcerpt("ab\rcd", 2)), "ab[«CR»]cd");
    EXPECT_EQ(utf8(zk::roundTripExcerpt("a\r\nb\x1B\t", 4)), "a«CR»«LF»b[«27»]«TAB»");
    EXPECT_EQ(utf8(zk::roundTripExcerpt(zk::cp1250::fromUtf8("ťa\x7F") + "\x81", 0)), "[ť]a«127»«129»");
}

TEST(RoundTripExcerpt, CutsLongTextsAroundThePosition) {
    const std::string plain = "0123456789abcdefghij";
    EXPECT_EQ(utf8(zk::roundTripExcerpt(plain, 10, 3)), "…789[a]bcd…");
    EXPECT_EQ(utf8(zk::roundTripExcerpt(plain, 1, 3)), "0[1]234…");
    EXPECT_EQ(utf8(zk::roundTripExcerpt(plain, 19, 3)), "…ghi[j]");
    EXPECT_EQ(utf8(zk::roundTripExcerpt(plain, 20, 3)), "…hij[koniec textu]");
    EXPECT_EQ(utf8(zk::roundTripExcerpt("", 0, 3)), "[koniec textu]");
}

TEST(RoundTripWarning, NamesPositionExcerptReasonAndAsks) {
    const std::string plain = "ab<nekodovat>c<nekodovat>";
    const auto r = zk::checkRoundTrip(plain, A, 1, "1", kNone);
    ASSERT_EQ(r.position, 13u);
    EXPECT_EQ(utf8(zk::roundTripWarningMessage(plain, r)),
              "Dekódovaný text by sa líšil od pôvodného, prvý rozdiel je na 14. znaku:\n"
              "…b<nekodovat>[c]<nekodovat>\n"
              "Príčina: značka <nekodovat> bez automatického <nedekodovat>\n"
              "\n"
              "Chceš text napriek tomu zakódovať?");
    EXPECT_EQ(utf8(zk::roundTripWarningTitle()), "Text sa nedá presne dekódovať");
    EXPECT_EQ(utf8(zk::roundTripYesButton()), "Áno");
    EXPECT_EQ(utf8(zk::roundTripNoButton()), "Nie");
}

TEST(RoundTripWarning, LeavesOutAnUnknownReason) {
    zk::RoundTripResult r;
    r.outcome = RoundTripOutcome::Irreversible;
    r.position = 0;
    r.reason = RoundTripReason::Unknown;
    const std::string message = utf8(zk::roundTripWarningMessage("x", r));
    EXPECT_EQ(message.find("Príčina"), std::string::npos);
    EXPECT_NE(message.find("1. znaku:\n[x]\n"), std::string::npos);
}

} // namespace
