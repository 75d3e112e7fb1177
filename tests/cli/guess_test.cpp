// zakrutnik-kod guess: the best codes of a coded input, one a line, or the
// input decoded with the best one exactly as decode would; status 1 for what
// no code reads as text.

#include "CommandRun.h"
#include "cli/guess_run.h"
#include "core/ascii_coder.h"
#include "core/cp1250.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli_test::Outcome;
using cli_test::runCommand;

std::string cp(const char *utf8) { return zk::cp1250::fromUtf8(utf8); }

// Splits a listing into lines and each line into its tab-separated fields. A line with no tab
// gives one field, and an empty field between two adjacent tabs is kept. For example,
// "-20\tx\tZaj" gives {"-20", "x", "Zaj"}.
std::vector<std::vector<std::string>> linesOf(const std::string &listing) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(listing);
    // std::getline drops only the LF, so a CR before it stays at the end of that line's last
    // field.
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Each pass takes the text up to the next tab and moves start past that tab. The field
        // after the last tab is added below the loop.
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        lines.push_back(fields);
    }
    return lines;
}

// One text to code. encode holds the encode command's arguments after the command name, and its
// first entry is the method that guess and decode also get. code is the string that guess must
// list first.
struct GuessCase {
    const char *name;
    const char *plain; // UTF-8
    std::vector<std::string> encode; // the encode command's options
    std::string code;
};

// The cases cover both methods, Slovak, Czech and English texts, negative, zero and high codes,
// and the --enter, --eof and --nedekodovat encoding options.
const GuessCase kCases[] = {
    {"SlovakAsciiNegative", "Zajtra ráno pôjdeme na výlet k jazeru.", {"--ascii", "-20"}, "-20"},
    {"SlovakAsciiLinesKept", "Milá Zuzka,\r\nďakujem za list.\r\nTvoja Eva", {"--ascii", "1", "--enter"}, "1"},
    {"SlovakAsciiEofTriples", "Obed bude o dvanástej na terase.", {"--ascii", "-6", "--eof"}, "-6"},
    {"SlovakAsciiFenced", "Heslo je <nekodovat>Kvet<nekodovat> do piatku, potom ho zmeníme.",
     {"--ascii", "-1", "--nedekodovat"}, "-1"},
    {"CzechAscii", "Příliš žluťoučký kůň úpěl ďábelské ódy.", {"--ascii", "2"}, "2"},
    {"EnglishAsciiHigh", "The quick brown fox jumps over the lazy dog.", {"--ascii", "133"}, "133"},
    {"SlovakXorLowest", "Zajtra ráno pôjdeme na výlet k jazeru.", {"--xor", "-500"}, "-500"},
    {"SlovakXorLinesKept", "Milá Zuzka,\r\nďakujem za list.\r\nTvoja Eva", {"--xor", "1", "--enter"}, "1"},
    {"CzechXorHighest", "Když jsme dorazili na nádraží, vlak už odjížděl.", {"--xor", "500"}, "500"},
    {"EnglishXorZero", "When we reached the lake, the sun was setting.", {"--xor", "0"}, "0"},
};

class GuessCommandTest : public ::testing::TestWithParam<GuessCase> {};

// Codes the text, asks guess for its listing, then checks the top entry against decode run with
// that code and against guess --decode.
TEST_P(GuessCommandTest, ListsTheRightCodeFirstAndDecodesAsDecodeDoes) {
    const GuessCase &c = GetParam();
    std::vector<std::string> encode{"encode"};
    encode.insert(encode.end(), c.encode.begin(), c.encode.end());
    const Outcome coded = runCommand(encode, cp(c.plain));
    ASSERT_EQ(coded.status, 0) << coded.err;
    // front() is the method option, e.g. "--ascii", which is reused for guess and decode.
    const std::string method = c.encode.front();

    const Outcome listed = runCommand({"guess", method}, coded.out);
    EXPECT_EQ(listed.status, 0) << listed.err;
    const auto lines = linesOf(listed.out);
    // The default listing has five lines of three fields: the code, a certainty word that is not
    // "neisté" for a real text, and the first decoded line.
    ASSERT_EQ(lines.size(), 5u);
    for (const auto &fields : lines) ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(lines[0][0], c.code);
    EXPECT_NE(lines[0][1], "neisté");

    // Decoding with the expected code is the reference for both the listing's sample line and
    // guess --decode.
    const Outcome decoded = runCommand({"decode", method, c.code}, coded.out);
    ASSERT_EQ(decoded.status, 0);
    // The first line of the result, in UTF-8.
    EXPECT_EQ(lines[0][2], zk::cp1250::toUtf8(decoded.out.substr(0, decoded.out.find_first_of("\r\n"))));
    // In pieces of a few bytes, the bytes read to find the code come first.
    const Outcome best = runCommand({"guess", method, "--decode"}, coded.out, 3);
    EXPECT_EQ(best.status, 0);
    EXPECT_EQ(best.out, decoded.out);
    // With --decode, standard error names the chosen code and the same certainty word the listing
    // gave it.
    EXPECT_EQ(best.err, "zakrutnik-kod: kód " + c.code + " (" + lines[0][1] + ")\n");
}

// Each instance is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(Texts, GuessCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(GuessCommand, TopChoosesHowManyAndUtf8DecodesToUtf8) {
    const std::string plain = "Dobrý deň, ako sa máte? Ďakujem, dobre.";
    const Outcome coded = runCommand({"encode", "--xor", "77", "--utf8"}, plain);
    ASSERT_EQ(coded.status, 0);
    // --top sets the number of listing lines, in both the spaced form and the = form.
    EXPECT_EQ(linesOf(runCommand({"guess", "--xor", "--top", "12"}, coded.out).out).size(), 12u);
    EXPECT_EQ(linesOf(runCommand({"guess", "--xor", "--top=1"}, coded.out).out).size(), 1u);
    const Outcome best = runCommand({"guess", "--xor", "--decode", "--utf8"}, coded.out);
    EXPECT_EQ(best.status, 0);
    // Decoded as `decode --utf8` writes a Linux text: with its closing line feed.
    EXPECT_EQ(best.out, plain + "\n");
}

TEST(GuessCommand, LargeInputIsDecodedWholeFromTheCodeFoundAtItsStart) {
    std::string plain;
    // Repeats the CR LF line until the text is at least three times kGuessLongestLook. This means
    // the code is found from a start of the input and must then hold for the rest.
    while (plain.size() < 3 * zk::cli::kGuessLongestLook)
        plain += cp("Keď sme prišli k jazeru, slnko už zapadalo za kopce a deti hľadali kamene.\r\n");
    for (const std::vector<std::string> &method :
         {std::vector<std::string>{"--ascii", "-6"}, std::vector<std::string>{"--xor", "-321"}}) {
        std::vector<std::string> encode{"encode", method[0], method[1], "--enter"};
        // Only the ASCII method is given --eof in this test.
        if (method[0] == "--ascii") encode.push_back("--eof");
        const Outcome coded = runCommand(encode, plain);
        ASSERT_EQ(coded.status, 0);
        // Pieces of 1000 bytes make the large input arrive over many reads.
        const Outcome best = runCommand({"guess", method[0], "--decode"}, coded.out, 1000);
        EXPECT_EQ(best.status, 0) << best.err;
        // Without --utf8, the CR LF text comes back byte for byte.
        EXPECT_EQ(best.out, plain);
    }
}

TEST(GuessCommand, WhatIsNotLanguageIsUnsureWithStatusOne) {
    // The fixed seed makes the noise and the digits the same on every run.
    std::mt19937 random(11);
    std::string noise, digits;
    // Random bytes from 32 to 255, and then a string of digits only. Neither reads as a language.
    for (int k = 0; k < 5000; ++k) noise += static_cast<char>(std::uniform_int_distribution<int>(32, 255)(random));
    for (int k = 0; k < 500; ++k) digits += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
    for (const std::string *plain : {&noise, &digits})
        for (const std::vector<std::string> &method :
             {std::vector<std::string>{"--ascii", "-20"}, std::vector<std::string>{"--xor", "99"}}) {
            const Outcome coded = runCommand({"encode", method[0], method[1]}, *plain);
            ASSERT_EQ(coded.status, 0) << coded.err;
            const Outcome listed = runCommand({"guess", method[0]}, coded.out);
            EXPECT_EQ(listed.status, 1);
            // Every listed code is marked "neisté", which goes with status 1.
            for (const auto &fields : linesOf(listed.out)) EXPECT_EQ(fields[1], "neisté");
            const Outcome best = runCommand({"guess", method[0], "--decode"}, coded.out);
            EXPECT_EQ(best.status, 1);
            // Standard output stays empty when no code gives readable text.
            EXPECT_EQ(best.out, "");
            EXPECT_EQ(best.err, "zakrutnik-kod: žiadny kód nedáva čitateľný text, nič sa nedekódovalo\n");
        }
}

TEST(GuessCommand, InputNoCodeDecodesIsStatusOne) {
    // Input that no code can decode at all is refused with a message naming standard input, which
    // differs from the unsure case.
    const Outcome r = runCommand({"guess", "--xor"}, " 0 65 66\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zakrutnik-kod: štandardný vstup: tento text nedekóduje žiadny kód\n");
    // A file that cannot be opened also gives status 1.
    EXPECT_EQ(runCommand({"guess", "--ascii", "/nonexistent/coded.kod"}).status, 1);
}

TEST(GuessCommand, SimplePassForTextCodedWhileTyping) {
    const std::string plain = cp("Píšem list starej mame.\r\nMáme sa dobre.");
    std::string coded;
    for (const char ch : plain)
        coded += ch == '\r' || ch == '\n' ? ch : static_cast<char>(*zk::asciiCodeTypedChar(static_cast<unsigned char>(ch), 9));
    // --simple guesses the code of this per-character coding, and --decode writes back the code
    // page 1250 text.
    const Outcome r = runCommand({"guess", "--ascii", "--simple", "--decode"}, coded);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, plain);
}

} // namespace
