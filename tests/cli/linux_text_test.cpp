// zakrutnik-kod --utf8 is the window's form "UTF-8 (Linux)": a Linux text is
// coded as the window opens it (its lines in CR LF, the closing line end
// dropped) and decoded text is written back with LF, so that a Linux text
// comes back byte for byte, with and without --enter, and a text coded by
// either program decodes with the other. The window's side is the core's
// file form and coders, which the window's commands call.

#include "CommandRun.h"
#include "core/ascii_coder.h"
#include "core/text_file_form.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_test::Outcome;

struct Coding {
    const char *name;
    std::vector<std::string> args; // method and code
    bool ascii;
    double code;
    bool enter;
};

const Coding kCodings[] = {
    {"ASCII", {"--ascii", "-3"}, true, -3, false},
    {"ASCII --enter", {"--ascii", "-3", "--enter"}, true, -3, true},
    {"Xor", {"--xor", "77"}, false, 77, false},
    {"Xor --enter", {"--xor", "77", "--enter"}, false, 77, true},
};

std::vector<std::string> with(std::vector<std::string> args, const Coding &c, bool utf8) {
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (args.front() == "decode" && args.back() == "--enter") args.pop_back(); // an encoding option
    if (utf8) args.push_back("--utf8");
    return args;
}

// The window: a file opened, coded and saved as a coded text ("\r\n" after it).
std::string windowEncode(const std::string &file, const Coding &c) {
    const std::string box = zk::textfile::load(file, zk::textfile::kLinuxText).text;
    const auto coded = c.ascii ? zk::asciiEncode(box, c.code, {.enterPlain = c.enter}) : zk::xorEncode(box, c.code, c.enter);
    EXPECT_TRUE(coded.ok());
    return coded.text + "\r\n";
}

// The window: a coded file opened decoded ("Otvoriť dekódované"), into the box.
std::string windowDecode(std::string coded, const Coding &c) {
    if (coded.ends_with("\r\n")) coded.resize(coded.size() - 2);
    const auto plain = c.ascii ? zk::asciiDecodeFull(coded, c.code, c.args[1]) : zk::xorDecode(coded, c.code);
    EXPECT_TRUE(plain.ok());
    return zk::textfile::loadDecoded(plain.text, zk::textfile::kLinuxText).text;
}

struct TextCase {
    const char *name;
    std::string file;
    std::string decoded; // what decoding with --utf8 writes
    // A CR anywhere makes the window keep every line end as it stands, a lone
    // LF too, which the command (reading as it goes) takes for a line end:
    // what the command writes for the window's coded text then.
    const char *fromWindow = nullptr;
};

TEST(LinuxText, Utf8RoundTripsAndInterchangesWithTheWindow) {
    const TextCase texts[] = {
        {"LF", "Čučoriedky\ndruhý riadok\n", "Čučoriedky\ndruhý riadok\n"},
        {"LF with empty lines", "\n\nprvý\n\n", "\n\nprvý\n\n"},
        {"LF with a lone CR", "a\rb\n\rc\n", "a\rb\n\rc\n", "a\rb\n\rc\n\n"},
        {"one line", "Ťava\n", "Ťava\n"},
        // A Windows text comes back as a Linux text.
        {"CR LF", "Čučoriedky\r\ndruhý riadok\r\n", "Čučoriedky\ndruhý riadok\n"},
        {"mixed", "a\r\nb\nc\rd\n", "a\nb\nc\rd\n", "a\nb\nc\rd\n\n"},
        {"no closing line end", "a\nb", "a\nb\n"},
    };
    for (const Coding &c : kCodings) {
        for (const TextCase &t : texts) {
            SCOPED_TRACE(std::string(c.name) + ", " + t.name);
            for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{0}}) {
                const Outcome coded = cli_test::runCommand(with({"encode"}, c, true), t.file, piece);
                ASSERT_EQ(coded.status, 0) << coded.err;
                EXPECT_EQ(coded.err, "");
                const Outcome back = cli_test::runCommand(with({"decode"}, c, true), coded.out, piece);
                ASSERT_EQ(back.status, 0) << back.err;
                EXPECT_EQ(back.out, t.decoded) << "piece " << piece;
            }
            const std::string ours = cli_test::runCommand(with({"encode"}, c, true), t.file).out;
            const std::string box = zk::textfile::load(t.file, zk::textfile::kLinuxText).text;
            // Both code a Linux text alike, and the window decodes what the
            // command coded into the text it opens.
            if (t.fromWindow == nullptr) {
                EXPECT_EQ(ours, windowEncode(t.file, c));
                EXPECT_EQ(windowDecode(ours, c), box);
            }
            // The command decodes what the window coded.
            EXPECT_EQ(cli_test::runCommand(with({"decode"}, c, true), windowEncode(t.file, c)).out,
                      t.fromWindow != nullptr ? t.fromWindow : t.decoded);
        }
    }
}

// Without --utf8 the bytes are the text box's; a lone CR or LF under --enter
// is coded like any other character and comes back.
TEST(LinuxText, LoneLineEndsComeBackWithEnter) {
    const std::string plain = "a\rb\nc\r\nd\n\re\r";
    for (const Coding &c : kCodings) {
        SCOPED_TRACE(c.name);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{0}}) {
            const Outcome coded = cli_test::runCommand(with({"encode", "--check"}, c, false), plain, piece);
            ASSERT_EQ(coded.status, 0) << coded.err;
            EXPECT_EQ(coded.err, "");
            const Outcome back = cli_test::runCommand(with({"decode"}, c, false), coded.out, piece);
            EXPECT_EQ(back.out, plain) << "piece " << piece;
        }
        // The window's coders give the same coded text for the box's bytes.
        const auto coded = c.ascii ? zk::asciiEncode(plain, c.code, {.enterPlain = c.enter})
                                   : zk::xorEncode(plain, c.code, c.enter);
        EXPECT_EQ(cli_test::runCommand(with({"encode"}, c, false), plain).out, coded.text + "\r\n");
    }
}

} // namespace
