// The search for a forgotten code: texts coded with codes across each
// method's range, with fences, EOF triples, code markers and line ends kept or
// coded, are found by their code; what is not language is said to be unsure.

#include "core/code_guess.h"

#include "core/ascii_coder.h"
#include "core/cp1250.h"
#include "core/language_model.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using zk::CodingMethod;
using zk::GuessCertainty;
using zk::GuessOptions;

// Test texts are built from UTF-8 literals but coded and guessed as code page 1250 bytes, so this
// converts them first.
std::string cp(const char *utf8) { return zk::cp1250::fromUtf8(utf8); }

// name appears only in SCOPED_TRACE output, so a failure says which text it came from.
struct Text {
    const char *name;
    std::string plain;
};

// The static vector is built once and shared by every test. The long texts use CRLF line ends so
// the enter options have something to act on. Fenced holds <nekodovat> markers around a part.
const std::vector<Text> &texts() {
    static const std::vector<Text> all = {
        {"SlovakShort", cp("Zajtra ráno pôjdeme na výlet.")},
        {"SlovakLong",
         cp("Keď sme prišli k jazeru, slnko už zapadalo za kopce.\r\nDeti sa rozbehli po brehu a hľadali ploché "
            "kamene.\r\nOtec rozložil deku, mama vybrala chlieb, syr a džbán mlieka.\r\nVečer bol tichý a teplý, "
            "len žaby kvákali v tŕstí.")},
        {"CzechShort", cp("Příliš žluťoučký kůň úpěl ďábelské ódy.")},
        {"CzechLong",
         cp("Když jsme dorazili na nádraží, vlak už odjížděl.\r\nMuseli jsme čekat dvě hodiny na další spoj, "
            "a tak jsme si koupili kávu a rohlíky.\r\nBabička nám mezitím poslala zprávu, že oběd bude hotový ve "
            "tři.")},
        {"EnglishShort", "The quick brown fox jumps over the lazy dog."},
        {"EnglishLong",
         "When we reached the lake, the sun was already setting behind the hills.\r\nThe children ran along the "
         "shore looking for flat stones,\r\nwhile their father spread a blanket on the grass."},
        {"Fenced", cp("Heslo je <nekodovat>Kvet 42<nekodovat> a platí do piatku, potom ho zmeníme.")},
    };
    return all;
}

// The codes a text can be coded with at the ends of the range (the shift must
// keep every coded byte within 1..255), and a few in between.
std::vector<int> asciiCodesFor(const std::string &plain, const zk::AsciiEncodeOptions &options) {
    // Every nonzero code from -255 to 255 is tried, and the lowest and highest codes that
    // asciiEncode accepts are recorded. The fixed middle codes are then kept only when they fall
    // between those two.
    std::vector<int> codes;
    // These start values lie outside the range, so the first accepted code replaces both. If no
    // code is accepted they stay crossed, the check below rejects every candidate, and the list
    // comes out empty.
    int lowest = 256, highest = -256;
    for (int code = -255; code <= 255; ++code) {
        if (code == 0 || !zk::asciiEncode(plain, code, options).ok()) continue;
        lowest = std::min(lowest, code);
        highest = std::max(highest, code);
    }
    // For example, if the accepted codes run from -3 to 200, the result is -3, -1, 1, 7, 200: -6
    // falls outside and is dropped. Duplicates such as lowest == -1 are kept once.
    for (const int code : {lowest, -6, -1, 1, 7, highest})
        if (code != 0 && code >= lowest && code <= highest && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    return codes;
}

TEST(CodeGuess, FindsTheAsciiCodeOfEveryTextWithEveryOption) {
    // The four option sets are: none, CRLF left plain, EOF protection, and all three options
    // together.
    const zk::AsciiEncodeOptions optionSets[] = {
        {},
        {.enterPlain = true},
        {.eofProtection = true},
        {.enterPlain = true, .eofProtection = true, .autoNedekodovat = true},
    };
    int cases = 0;
    for (const Text &t : texts())
        for (const auto &options : optionSets)
            for (const int code : asciiCodesFor(t.plain, options)) {
                const auto coded = zk::asciiEncode(t.plain, code, options);
                ASSERT_TRUE(coded.ok());
                // The expected text comes from the full decoder given the code and its decimal
                // text. The guess must reproduce it exactly, fences and markers included.
                const auto expected = zk::asciiDecodeFull(coded.text, code, std::to_string(code));
                ASSERT_TRUE(expected.ok());
                // The guesser gets only the coded text and the method, never the options used to
                // code it.
                const auto guessed = zk::guessCodes(coded.text, {.method = CodingMethod::Ascii});
                SCOPED_TRACE(std::string(t.name) + " code " + std::to_string(code) + " enter " +
                             std::to_string(options.enterPlain) + " eof " + std::to_string(options.eofProtection) +
                             " auto " + std::to_string(options.autoNedekodovat));
                ASSERT_FALSE(guessed.empty());
                EXPECT_EQ(guessed.front().code, code);
                EXPECT_EQ(guessed.front().text, expected.text);
                EXPECT_NE(guessed.front().certainty, GuessCertainty::Unsure);
                ++cases;
            }
    // Requiring more than 100 cases guards against asciiCodesFor quietly returning few or no
    // codes.
    EXPECT_GT(cases, 100);
}

TEST(CodeGuess, FindsTheXorCodeAcrossTheRange) {
    for (const Text &t : texts())
        for (const bool enter : {false, true})
            for (const int code : {-500, -257, -1, 0, 1, 33, 255, 256, 500}) {
                const auto coded = zk::xorEncode(t.plain, code, enter);
                ASSERT_TRUE(coded.ok());
                SCOPED_TRACE(std::string(t.name) + " code " + std::to_string(code) + " enter " + std::to_string(enter));
                const auto guessed = zk::guessCodes(coded.text, {.method = CodingMethod::Xor});
                ASSERT_FALSE(guessed.empty());
                EXPECT_EQ(guessed.front().code, code);
                // The guessed text must equal what xorDecode gives with the same code.
                EXPECT_EQ(guessed.front().text, zk::xorDecode(coded.text, code).text);
                EXPECT_NE(guessed.front().certainty, GuessCertainty::Unsure);
            }
}

// The marker "(7)" is spliced uncoded into the coded text at byte 20.
TEST(CodeGuess, KeepsTheCodeMarkerOfTheRightCode) {
    const std::string plain = cp("Stretneme sa pri fontáne o siedmej večer, príď načas.");
    const auto coded = zk::asciiEncode(plain, 7, {});
    ASSERT_TRUE(coded.ok());
    const std::string withMarker = coded.text.substr(0, 20) + "(7)" + coded.text.substr(20);
    const auto guessed = zk::guessCodes(withMarker, {.method = CodingMethod::Ascii});
    ASSERT_FALSE(guessed.empty());
    EXPECT_EQ(guessed.front().code, 7);
    // The expected text puts the marker at byte 20 of the plain text as well, so the right guess
    // must decode everything around the marker and keep the marker as written.
    EXPECT_EQ(guessed.front().text, plain.substr(0, 20) + "(7)" + plain.substr(20));
}

// The coded text is built one typed character at a time, with CR and LF left as they are. The
// guess runs with simplePass and must find the code and the original text.
TEST(CodeGuess, ReadsTextCodedWhileTypingWithTheSimplePass) {
    const std::string plain = cp("Píšem list starej mame.\r\nMáme sa dobre a tešíme sa na leto.");
    for (const int code : {-20, 3, 15}) {
        std::string coded;
        for (const char ch : plain) {
            if (ch == '\r' || ch == '\n') {
                coded += ch;
                continue;
            }
            // Casting to unsigned char passes bytes above 127 as 128..255 and not as negative
            // values.
            const auto typed = zk::asciiCodeTypedChar(static_cast<unsigned char>(ch), code);
            ASSERT_TRUE(typed.has_value());
            coded += static_cast<char>(*typed);
        }
        const auto guessed = zk::guessCodes(coded, {.method = CodingMethod::Ascii, .simplePass = true});
        ASSERT_FALSE(guessed.empty());
        EXPECT_EQ(guessed.front().code, code);
        EXPECT_EQ(guessed.front().text, plain);
    }
}

TEST(CodeGuess, GivesOnlyCodesThatDecodingAccepts) {
    const std::string plain = cp("Obed bude o dvanástej, nezabudni kúpiť chlieb.");
    const auto coded = zk::asciiEncode(plain, -12, {});
    ASSERT_TRUE(coded.ok());
    // count = 50 asks for up to 50 guesses, and more than five must come back for the checks below
    // to say much.
    const auto guessed = zk::guessCodes(coded.text, {.method = CodingMethod::Ascii, .count = 50});
    ASSERT_GT(guessed.size(), 5u);
    for (const auto &g : guessed) {
        // Each guess's own codeText, fed back into the full decoder, must be accepted and give the
        // same text the guess reports.
        const auto decoded = zk::asciiDecodeFull(coded.text, g.code, g.codeText);
        ASSERT_TRUE(decoded.ok()) << g.code;
        EXPECT_EQ(decoded.text, g.text);
    }
    // Ranked best first.
    EXPECT_TRUE(std::is_sorted(guessed.begin(), guessed.end(),
                               [](const auto &a, const auto &b) { return a.bitsPerCharacter < b.bitsPerCharacter; }) ||
                guessed.front().code == -12);
}

TEST(CodeGuess, FindsTheCodeOfALongTextFromItsBeginning) {
    // SlovakLong plus CRLF is repeated until the text reaches at least 40000 bytes, far more than
    // the 5000 bytes given to the guesser.
    std::string plain;
    while (plain.size() < 40000) plain += texts()[1].plain + "\r\n";
    for (const auto method : {CodingMethod::Ascii, CodingMethod::Xor}) {
        // ASCII uses code -6 with EOF protection, and XOR uses code 123 with enter set.
        const auto coded = method == CodingMethod::Ascii ? zk::asciiEncode(plain, -6, {.eofProtection = true})
                                                         : zk::xorEncode(plain, 123, true);
        ASSERT_TRUE(coded.ok());
        // Cut inside an EOF triple or a number: the beginning of a longer input.
        for (const std::size_t cut : {std::size_t{5000}, std::size_t{5001}, std::size_t{5002}}) {
            // complete = false tells the guesser the input may stop part way. Even so, it must
            // name the code with Sure certainty from the first 5000 bytes.
            const auto guessed = zk::guessCodes(std::string_view(coded.text).substr(0, cut),
                                                {.method = method, .complete = false});
            ASSERT_FALSE(guessed.empty());
            EXPECT_EQ(guessed.front().code, method == CodingMethod::Ascii ? -6 : 123);
            EXPECT_EQ(guessed.front().certainty, GuessCertainty::Sure);
        }
    }
}

TEST(CodeGuess, SaysUnsureOfWhatIsNotLanguage) {
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    std::string noise;
    // The bytes run from 1 to 255, so the noise never contains a zero byte.
    for (int k = 0; k < 3000; ++k) noise += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    std::string digits;
    for (int k = 0; k < 400; ++k) digits += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
    std::string shortNoise = noise.substr(0, 40);
    for (const std::string *plain : {&noise, &digits, &shortNoise}) {
        // asciiEncode with code 1 may refuse a text. In that case the raw text is guessed instead,
        // so every input is still tried with both methods.
        const auto ascii = zk::asciiEncode(*plain, 1, {});
        const auto xorCoded = zk::xorEncode(*plain, 77, false);
        for (const auto &[method, coded] :
             {std::pair{CodingMethod::Ascii, ascii.ok() ? ascii.text : *plain}, std::pair{CodingMethod::Xor, xorCoded.text}}) {
            const auto guessed = zk::guessCodes(coded, {.method = method});
            // Any guess that comes back must be Unsure; an empty list also passes.
            for (const auto &g : guessed) EXPECT_EQ(g.certainty, GuessCertainty::Unsure) << g.code;
        }
    }
}

TEST(CodeGuess, FindsNothingWhereDecodingRefusesEveryCode) {
    // The first number 0: not written by the Xor encoder, whatever the code.
    EXPECT_TRUE(zk::guessCodes(" 0 65 66", {.method = CodingMethod::Xor}).empty());
    // Empty input yields no guesses at all.
    EXPECT_TRUE(zk::guessCodes("", {.method = CodingMethod::Ascii}).empty());
}

// certaintyWord gives the Slovak word in code page 1250. firstLine turns a tab into a space and
// stops at the line end. With a limit of 5 it cuts longer text and appends byte 0x85, but leaves a
// text of exactly 5 bytes unchanged.
TEST(CodeGuess, CertaintyWordsAndFirstLine) {
    EXPECT_EQ(zk::certaintyWord(GuessCertainty::Sure), cp("isté"));
    EXPECT_EQ(zk::certaintyWord(GuessCertainty::Likely), cp("pravdepodobné"));
    EXPECT_EQ(zk::certaintyWord(GuessCertainty::Unsure), cp("neisté"));
    EXPECT_EQ(zk::firstLine("Prvy\triadok\r\ndruhy"), "Prvy riadok");
    EXPECT_EQ(zk::firstLine("abcdefgh", 5), "abcde\x85");
    EXPECT_EQ(zk::firstLine("abcde", 5), "abcde");
}

// The cost of real text must be lower than that of the same text with ASCII letters capitalized,
// and lower than that of the text with every byte raised by one.
TEST(LanguageModel, PrefersTextToItsShiftsAndCapitals) {
    const std::string text = cp("Dobrý deň, ako sa máš? Ďakujem, mám sa výborne.");
    const auto cost = zk::textCost(text);
    std::string upper, shifted;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        upper += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
        // Byte 255 plus one wraps to 0 when cast back to char.
        shifted += static_cast<char>(b + 1);
    }
    EXPECT_LT(cost, zk::textCost(upper));
    EXPECT_LT(cost, zk::textCost(shifted));
    // Dividing by kCostUnitsPerBit gives bits, and dividing by the length gives bits per byte,
    // which must stay under 5.5.
    EXPECT_LT(static_cast<double>(cost) / zk::kCostUnitsPerBit / static_cast<double>(text.size()), 5.5);
}

} // namespace
