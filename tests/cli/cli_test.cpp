// zakrutnik-kod: options, pipes and files, round trips over pieces, and its
// failures. The command runs in the test process; what needs a process of its
// own (exit statuses, signals, -o targets, pipes) runs the program.

#include "CommandRun.h"
#include "core/ascii_coder.h"
#include "core/cp1250.h"
#include "core/roundtrip_check.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <chrono>
#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <thread>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

using cli_test::anonymousFile;
using cli_test::contentsOf;
using cli_test::Outcome;
using cli_test::readFile;

void writeFile(const fs::path &path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What a test does in the started program's process before it becomes the program.
using ChildSetup = std::function<void()>;

// The program started with its standard input on a pipe that the test writes
// to; its standard output and error go to files without names.
class StartedProgram {
public:
    StartedProgram(const std::vector<std::string> &args, std::size_t pieceSize = 0, const ChildSetup &setup = {}) {
        out_ = anonymousFile();
        err_ = anonymousFile();
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[0], 0);
            ::dup2(out_, 1);
            ::dup2(err_, 2);
            ::setenv("LC_ALL", "C", 1);
            if (pieceSize) ::setenv("ZAKRUTNIK_KOD_PIECE_SIZE", std::to_string(pieceSize).c_str(), 1);
            else ::unsetenv("ZAKRUTNIK_KOD_PIECE_SIZE");
            if (setup) setup();
            std::vector<char *> argv{const_cast<char *>(ZK_KOD_PATH)};
            for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(ZK_KOD_PATH, argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[0]);
        input_ = pipeFds[1];
    }
    ~StartedProgram() {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    pid_t pid() const { return pid_; }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(input_, bytes.data(), bytes.size());
            if (n <= 0) break;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void closeInput() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }

    // Ends the input and waits for the program: its status (the signal's
    // number plus 128 when a signal ended it), output and messages.
    Outcome finish() {
        closeInput();
        int status = 0;
        ::waitpid(pid_, &status, 0);
        finished_ = true;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        return {code, contentsOf(out_), contentsOf(err_)};
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool finished_ = false;
};

// A folder of its own for each test.
class CliTest : public ::testing::Test {
protected:
    fs::path file(const std::string &name) const { return dir_ / name; }

    // The names in the test's folder.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    // Runs the command in the test process with `input` as its standard
    // input; piece size 0 is the program's own.
    Outcome run(const std::vector<std::string> &args, std::string_view input = {}, std::size_t pieceSize = 0,
                char decimalSeparator = '.') const {
        return cli_test::runCommand(args, input, pieceSize, decimalSeparator);
    }

    // Runs the program itself with `input` on a pipe to its standard input.
    Outcome runProgram(const std::vector<std::string> &args, std::string_view input = {}, std::size_t pieceSize = 0,
                       const ChildSetup &setup = {}) const {
        StartedProgram program(args, pieceSize, setup);
        program.write(input);
        return program.finish();
    }

    cli_test::TestFolder folder_;
    const fs::path dir_ = folder_.path();
};

// ---------------------------------------------------------------- examples

struct Example {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::string output;       // on success
    std::string failure = {};  // on failure: the end of the message, with its byte offset
    std::string warning = {};  // on success: the end of the warning, with its byte offset
};

const std::string kIrreversible = "zakódovaný text sa nedá presne dekódovať";

Example ok(std::string name, std::vector<std::string> args, std::string input, std::string output) {
    return {std::move(name), std::move(args), std::move(input), std::move(output)};
}
Example fails(std::string name, std::vector<std::string> args, std::string input, std::string failure) {
    return {std::move(name), std::move(args), std::move(input), {}, std::move(failure)};
}
// Coded as asked, with a warning that the result does not decode back.
Example warns(std::string name, std::vector<std::string> args, std::string input, std::string output,
              std::string warning) {
    return {std::move(name), std::move(args), std::move(input), std::move(output), {}, std::move(warning)};
}

// The coders' own examples; coded results end with the line end of a coded file.
const Example kExamples[] = {
    ok("AsciiShifts", {"encode", "--ascii", "1"}, "Ab", "Bc\r\n"),
    ok("AsciiEnterKeepsLineEnds", {"encode", "--ascii", "-1", "--enter"}, "A\r\n", "\x40\r\n\r\n"),
    ok("AsciiLineEndsShiftedWithoutEnter", {"encode", "--ascii", "-1"}, "A\r\n", "\x40\x0C\x09\r\n"),
    ok("AsciiEofTriple", {"encode", "--ascii", "1", "--eof"}, "x\x19y", "y(\x1B)z\r\n"),
    ok("AsciiWithoutEof", {"encode", "--ascii", "1"}, "x\x19y", "y\x1Az\r\n"),
    ok("AsciiFencesNedekodovat", {"encode", "--ascii", "1", "--nedekodovat"}, "x<nekodovat>y<nekodovat>z",
       "y<nedekodovat>y<nedekodovat>{\r\n"),
    warns("AsciiFencesDropped", {"encode", "--ascii", "1"}, "x<nekodovat>y<nekodovat>z", "yy{\r\n",
          "bajt 12: " + kIrreversible + " (značka <nekodovat> bez automatického <nedekodovat>)"),
    warns("AsciiFractionalCode", {"encode", "--ascii", "2.5"}, "AB", "DD\r\n",
          "bajt 0: " + kIrreversible + " (kód s polovicou sa pri dekódovaní zaokrúhli na susedný znak)"),
    ok("AsciiEmptyText", {"encode", "--ascii", "7"}, "", "\r\n"),
    fails("AsciiSumZero", {"encode", "--ascii", "-65"}, "abA", "bajt 2: znak sa nedá zakódovať číslom -65 (vyšiel by kód 0)"),
    fails("AsciiSumAbove255", {"encode", "--ascii", "200"}, "z", "bajt 0: znak sa nedá zakódovať číslom 200 (vyšiel by kód 322)"),
    // The round-trip check: the markers are not expected back.
    ok("CheckPassesFencesWithNedekodovat", {"encode", "--ascii", "1", "--nedekodovat", "--check"},
       "x<nekodovat>y<nekodovat>z", "y<nedekodovat>y<nedekodovat>{\r\n"),
    fails("CheckRefusesFencesWithoutNedekodovat", {"encode", "--ascii", "1", "--check"}, "x<nekodovat>y<nekodovat>z",
          "bajt 12: " + kIrreversible + " (značka <nekodovat> bez automatického <nedekodovat>)"),
    ok("EnterCodesALoneReturn", {"encode", "--ascii", "1", "--enter", "--check"}, "ab\rcd\ne\r\n",
       "bc\x0E" "de\x0B" "f\r\n\r\n"),
    fails("CheckRefusesACodedLineEndWithEnter", {"encode", "--ascii", "1", "--enter", "--check"}, "ab\x0C\x09",
          "bajt 2: " + kIrreversible + " (znak sa zakóduje na CR alebo LF a dekódovanie ho prečíta ako koniec riadka)"),
    fails("CheckRefusesACodedLineEnd", {"encode", "--ascii", "1", "--check"}, "ab\x0C\x09",
          "bajt 2: " + kIrreversible + " (znak sa zakóduje na CR alebo LF a dekódovanie ho prečíta ako koniec riadka)"),
    // Long enough for the encoder's own check (which would count the "'"
    // as decoding back, were it not for the coded bytes that follow the
    // dropped markers).
    warns("CheckSeesATripleMadeAcrossDroppedMarkers", {"encode", "--ascii", "1"},
          std::string(200, 'a') + "'<nekodovat><nekodovat>\x1A(" + std::string(300, 'a'),
          std::string(200, 'b') + "(\x1B)" + std::string(300, 'b') + "\r\n",
          "bajt 200: " + kIrreversible + " (znaky sa zakódujú na trojicu (, znak 27, ) ochrany proti znaku EOF)"),
    fails("CheckRefusesXorFirstCharacter", {"encode", "--xor", "65", "--check"}, "AB",
          "bajt 0: " + kIrreversible + " (prvý znak textu má kód rovný Xor kódu, dekódovanie text odmietne)"),
    warns("XorFirstCharacterWarns", {"encode", "--xor", "65"}, "AB", " 0 3\r\n",
          "bajt 0: " + kIrreversible + " (prvý znak textu má kód rovný Xor kódu, dekódovanie text odmietne)"),
    ok("AsciiDecodes", {"decode", "--ascii", "1"}, "Bc\r\n", "Ab"),
    ok("AsciiDecodesWithoutFinalLineEnd", {"decode", "--ascii", "1"}, "Bc", "Ab"),
    ok("AsciiDropsOnlyOneFinalLineEnd", {"decode", "--ascii", "-1"}, "\x40\r\n\r\n", "A\r\n"),
    ok("AsciiDecodesTriple", {"decode", "--ascii", "1"}, "y(\x1B)z", "x\x19y"),
    ok("AsciiDecodeFences", {"decode", "--ascii", "1"}, "y<nedekodovat>y<nedekodovat>{", "xyz"),
    ok("AsciiCodeMarkerAsTyped", {"decode", "--ascii", "+7"}, "a(+7)b", "Z(+7)["),
    ok("AsciiCodeMarkerWithoutPlusIsShifted", {"decode", "--ascii", "+7"}, "(7)", "!0\""),
    ok("AsciiLoneLineEndsShifted", {"decode", "--ascii", "1"}, "\r\r\n\n", "\x0C\r\n\x09"),
    ok("AsciiSimple", {"decode", "--ascii", "1", "--simple"}, "bc<\r\n(\x1B)", "ab;\r\n'\x1A("),
    fails("AsciiTripleOutOfRange", {"decode", "--ascii", "30"}, "a(\x1B)", "bajt 1: znak sa nedá dekódovať číslom 30 (vyšiel by kód -4)"),
    fails("AsciiDecodeAbove255", {"decode", "--ascii", "-1"}, "\xFF", "bajt 0: znak sa nedá dekódovať číslom -1 (vyšiel by kód 256)"),
    ok("XorEncodes", {"encode", "--xor", "1"}, "AB", " 64 67\r\n"),
    ok("XorCodeZero", {"encode", "--xor", "0"}, "AB", " 65 66\r\n"),
    ok("XorNegative", {"encode", "--xor", "-5"}, "A", " -70\r\n"),
    ok("XorEnter", {"encode", "--xor", "1", "--enter"}, "A\r\nB", " 64 12\r\n 11 67\r\n"),
    ok("XorWithoutEnter", {"encode", "--xor", "1"}, "A\r\nB", " 64 12 11 67\r\n"),
    ok("XorCodeRoundsHalfToEven", {"encode", "--xor", "2.5"}, "A", " 67\r\n"),
    ok("XorDecodes", {"decode", "--xor", "1"}, " 64 12\r\n 11 67\r\n", "A\r\nB"),
    ok("XorDecodeSeparators", {"decode", "--xor", "1"}, " ,64 ,\r\n, 67,", "AB"),
    ok("XorDecodeUnusualItems", {"decode", "--xor", "1"}, "+6.4e1 2.5 abc", "A\x03\x01"),
    fails("XorFirstNumberZero", {"decode", "--xor", "1"}, " 0 64", "bajt 1: tento súbor nie je zakódovaný Xor kódom"),
    fails("XorNumberBeyond32Bits", {"decode", "--xor", "1"}, "64 2147483648", "bajt 3: tento súbor nie je zakódovaný Xor kódom"),
    fails("XorResultAbove255", {"decode", "--xor", "1"}, "64 300", "bajt 3: znak sa nedá dekódovať číslom 1 (vyšiel by kód 301)"),
};

class CliExampleTest : public CliTest, public ::testing::WithParamInterface<Example> {};

TEST_P(CliExampleTest, ThroughPipes) {
    const Example &e = GetParam();
    for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
        const Outcome r = run(e.args, e.input, piece);
        if (e.failure.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, e.output) << "piece " << piece;
            EXPECT_EQ(r.err, e.warning.empty() ? "" : "zakrutnik-kod: varovanie: štandardný vstup: " + e.warning + "\n")
                << "piece " << piece;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "zakrutnik-kod: štandardný vstup: " + e.failure + "\n") << "piece " << piece;
        }
    }
}

TEST_P(CliExampleTest, ThroughFiles) {
    const Example &e = GetParam();
    writeFile(file("in.txt"), e.input);
    writeFile(file("out.txt"), "earlier contents");
    auto args = e.args;
    args.insert(args.end(), {"-o", file("out.txt").string(), file("in.txt").string()});
    const Outcome r = run(args);
    if (e.failure.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(readFile(file("out.txt")), e.output);
        EXPECT_EQ(r.err, e.warning.empty() ? ""
                                           : "zakrutnik-kod: varovanie: " + file("in.txt").string() + ": " + e.warning +
                                                 "\n");
    } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zakrutnik-kod: " + file("in.txt").string() + ": " + e.failure + "\n");
        EXPECT_EQ(readFile(file("out.txt")), "earlier contents");
    }
    // Nothing but the input and the output is left in the folder.
    EXPECT_EQ(entries(), (std::set<std::string>{"in.txt", "out.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Examples, CliExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------- round trips

std::string randomBytes(std::mt19937 &rng, std::size_t size) {
    static const std::string parts[] = {"<nekodovat>", "\r\n", "\x19", "(", "<", "\r"};
    std::string s;
    while (s.size() < size) {
        if (rng() % 5 == 0)
            s += parts[rng() % std::size(parts)];
        else
            s += static_cast<char>(rng() % 256);
    }
    return s;
}

struct RoundTrip {
    std::string name;
    std::vector<std::string> encode;
    std::vector<std::string> decode;
    bool shiftable;  // only inputs whose every byte the ASCII code can shift
    // What comes back: the plain text, except where the ASCII shift happens to
    // make a line end, a triple or a code marker, which decoding keeps; the
    // core's own round trip says what the window gives back.
    // Nothing when decoding fails (a fenced section without --nedekodovat
    // comes back shifted, and may not shift back at all).
    std::function<std::optional<std::string>(const std::string &)> back;
};

std::optional<std::string> same(const std::string &plain) { return plain; }

std::optional<std::string> asciiBack(const std::string &plain, const zk::AsciiEncodeOptions &options) {
    const auto back = zk::asciiDecodeFull(zk::asciiEncode(plain, 3, options).text, 3, "3");
    if (!back.ok()) return std::nullopt;
    return back.text;
}

class CliRoundTripTest : public CliTest, public ::testing::WithParamInterface<RoundTrip> {};

// Seeded random inputs of every byte come back byte for byte, with piece
// sizes that cut fences, triples, line ends and Xor numbers.
TEST_P(CliRoundTripTest, RandomInputsOfEveryByte) {
    const RoundTrip &t = GetParam();
    std::mt19937 rng(1965);
    for (int round = 0; round < 6; ++round) {
        std::string plain = randomBytes(rng, 200 + rng() % 400);
        if (t.shiftable)  // the ASCII shift by 3 cannot code bytes above 252
            for (char &c : plain)
                if (static_cast<unsigned char>(c) > 252) c = 'x';
        for (std::size_t piece : {1, 3, 7, 11, 13}) {
            const Outcome coded = run(t.encode, plain, piece);
            ASSERT_EQ(coded.status, 0) << coded.err;
            const Outcome back = run(t.decode, coded.out, piece + 1);
            const auto want = t.back(plain);
            ASSERT_EQ(back.status, want ? 0 : 1) << back.err;
            if (want) {
                EXPECT_EQ(back.out, *want) << "round " << round << " piece " << piece;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliRoundTripTest,
    ::testing::Values(RoundTrip{"Ascii", {"encode", "--ascii", "3"}, {"decode", "--ascii", "3"}, true,
                                [](const std::string &p) { return asciiBack(p, {}); }},
                      RoundTrip{"AsciiEofNedekodovat", {"encode", "--ascii", "3", "--eof", "--nedekodovat"},
                                {"decode", "--ascii", "3"}, true,
                                [](const std::string &p) {
                                    return asciiBack(p, {.eofProtection = true, .autoNedekodovat = true});
                                }},
                      RoundTrip{"XorEnter", {"encode", "--xor", "-123", "--enter"}, {"decode", "--xor", "-123"}, false,
                                same},
                      RoundTrip{"Xor", {"encode", "--xor", "500"}, {"decode", "--xor", "500"}, false, same}),
    [](const auto &paramInfo) { return paramInfo.param.name; });

// The command's output equals the core's whole-text result for the same
// input however the pieces fall: fences, triples and numbers straddle them.
TEST_F(CliTest, PiecesGiveTheWholeTextResult) {
    std::mt19937 rng(42);
    const std::string plain = randomBytes(rng, 3000);
    const zk::AsciiEncodeOptions all{.enterPlain = true, .eofProtection = true, .autoNedekodovat = true};
    const auto ascii = zk::asciiEncode(plain, -10, all);
    const auto xorCoded = zk::xorEncode(plain, 9, true);
    ASSERT_TRUE(xorCoded.ok());
    for (std::size_t piece : {1, 2, 5, 10, 12, 4096}) {
        const Outcome a = run({"encode", "--ascii", "-10", "--enter", "--eof", "--nedekodovat"}, plain, piece);
        if (ascii.ok())
            EXPECT_EQ(a.out, ascii.text + "\r\n");
        else
            EXPECT_NE(a.err.find("bajt " + std::to_string(ascii.failure->position) + ":"), std::string::npos) << a.err;
        const Outcome x = run({"decode", "--xor", "9"}, xorCoded.text, piece);
        EXPECT_EQ(x.out, zk::xorDecode(xorCoded.text, 9).text) << "piece " << piece;
    }
}

// ---------------------------------------------------------------- round-trip check

// The warning names the position and the reason that the core's whole-text
// check gives, however the pieces fall.
TEST_F(CliTest, TheWarningAgreesWithTheWholeTextCheck) {
    struct Setting {
        std::vector<std::string> args;
        zk::CodingMethod method;
        double code;
        zk::AsciiEncodeOptions options;
    };
    const Setting settings[] = {
        {{"encode", "--ascii", "3"}, zk::CodingMethod::Ascii, 3, {}},
        {{"encode", "--ascii", "-2", "--enter", "--eof", "--nedekodovat"}, zk::CodingMethod::Ascii, -2,
         {.enterPlain = true, .eofProtection = true, .autoNedekodovat = true}},
        {{"encode", "--ascii", "1", "--enter"}, zk::CodingMethod::Ascii, 1, {.enterPlain = true}},
    };
    std::mt19937 rng(7);
    int warned = 0;
    for (const Setting &s : settings) {
        for (int round = 0; round < 5; ++round) {
            std::string plain = randomBytes(rng, 50 + rng() % 100);
            for (char &c : plain)  // bytes that every code here can shift
                if (static_cast<unsigned char>(c) < 3 || static_cast<unsigned char>(c) > 252) c = 'x';
            const auto check = zk::checkRoundTrip(plain, s.method, s.code, s.args[2], s.options);
            ASSERT_NE(check.outcome, zk::RoundTripOutcome::EncodingFails);
            std::string warning;
            if (!check.reversible()) {
                ++warned;
                const std::string reason = zk::cp1250::toUtf8(zk::roundTripReasonText(check.reason));
                warning = "zakrutnik-kod: varovanie: štandardný vstup: bajt " + std::to_string(check.position) + ": " +
                          kIrreversible + (reason.empty() ? "" : " (" + reason + ")") + "\n";
            }
            for (std::size_t piece : {1, 4096}) {
                const Outcome r = run(s.args, plain, piece);
                EXPECT_EQ(r.status, 0);
                EXPECT_EQ(r.err, warning) << "round " << round << " piece " << piece;
            }
        }
    }
    EXPECT_GT(warned, 3);
}

// Where decoding would refuse the coded text, the warning still names the
// whole-text check's position and reason, however the pieces fall.
TEST_F(CliTest, TheWarningWhereDecodingRefusesTheCodedText) {
    struct Refused {
        std::vector<std::string> args;
        zk::AsciiEncodeOptions options;
        std::string plain;
    };
    const Refused cases[] = {
        // A fenced section without "<nedekodovat>" is shifted back by decoding.
        {{"encode", "--ascii", "100"}, {}, "x<nekodovat>a"},
        {{"encode", "--ascii", "34", "--enter"}, {.enterPlain = true}, "Dlha veta\r\nina<nekodovat>\rkoniec"},
        {{"encode", "--ascii", "50", "--enter", "--eof"}, {.enterPlain = true, .eofProtection = true},
         "ab<nekodovat>\rcd\r\n"},
        {{"encode", "--ascii", "20", "--enter"}, {.enterPlain = true}, "prvy riadok<nekodovat>\ndruhy\n"},
    };
    for (const Refused &c : cases) {
        const double code = std::stod(c.args[2]);
        const auto check = zk::checkRoundTrip(c.plain, zk::CodingMethod::Ascii, code, c.args[2], c.options);
        ASSERT_EQ(check.outcome, zk::RoundTripOutcome::Irreversible) << c.plain;
        ASSERT_FALSE(zk::asciiDecodeFull(zk::asciiEncode(c.plain, code, c.options).text, code, c.args[2]).ok());
        const std::string reason = zk::cp1250::toUtf8(zk::roundTripReasonText(check.reason));
        const std::string warning = "zakrutnik-kod: varovanie: štandardný vstup: bajt " + std::to_string(check.position) +
                                    ": " + kIrreversible + (reason.empty() ? "" : " (" + reason + ")") + "\n";
        for (std::size_t piece : {1, 2, 3, 8, 0}) {
            const Outcome r = run(c.args, c.plain, piece);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, warning) << c.plain << " piece " << piece;
        }
    }
}

// A difference late in a large input is found at its place with its reason,
// with pieces and fences that cross the history the reason is told from.
TEST_F(CliTest, CheckFindsALateDifferenceInALargeInput) {
    std::string plain;
    while (plain.size() < 200000) plain += "Riadok <nekodovat>heslo\r\n<nekodovat>textu.\r\n";
    const std::size_t at = plain.size() + 11;
    plain += "<nekodovat><nedekodovat><nekodovat>koniec";
    const std::vector<std::string> args{"encode", "--ascii", "5", "--enter", "--nedekodovat", "--check", "-o",
                                        file("out").string()};
    const auto check = zk::checkRoundTrip(plain, zk::CodingMethod::Ascii, 5, "5",
                                          {.enterPlain = true, .autoNedekodovat = true});
    ASSERT_EQ(check.position, at);
    for (std::size_t piece : {0, 1000, 4099}) {
        const Outcome r = run(args, plain, piece);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zakrutnik-kod: štandardný vstup: bajt " + std::to_string(at) + ": " + kIrreversible +
                             " (značka <nedekodovat> v úseku <nekodovat> sa pri dekódovaní stratí)\n")
            << "piece " << piece;
        EXPECT_FALSE(fs::exists(file("out")));
    }
    // The same text without the last fence codes with no word.
    plain.resize(at - 11);
    const Outcome r = run(args, plain, 1000);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// Pieces without markers are compared where they lie and only their end is
// kept for naming a reason: a late difference after long such pieces, inside
// a fence opened long before or outside any, is found at the whole-text
// check's place and with its reason, with pieces larger and smaller than
// what is kept.
TEST_F(CliTest, CheckFindsALateDifferenceAfterPiecesWithoutMarkers) {
    struct Late {
        std::vector<std::string> args;
        zk::AsciiEncodeOptions options;
        std::string before, difference, after;
    };
    const std::string text = [] {
        std::string t;
        while (t.size() < 300000) t += "Riadok textu (s <adresou> a zatvorkami).\r\n";
        return t;
    }();
    const Late cases[] = {
        // A "<nedekodovat>" far inside a fence that opened in the first piece.
        {{"encode", "--ascii", "5", "--enter", "--nedekodovat"}, {.enterPlain = true, .autoNedekodovat = true},
         "<nekodovat>" + text, "<nedekodovat>", "koniec"},
        // Two characters shifted to a line end pair, outside any fence.
        {{"encode", "--ascii", "3"}, {}, text, "\x0A\x07", text.substr(0, 5000)},
        // The same at the very end of the input.
        {{"encode", "--ascii", "3"}, {}, text, "\x0A\x07", ""},
    };
    for (const Late &c : cases) {
        const std::string plain = c.before + c.difference + c.after;
        const double code = std::stod(c.args[2]);
        const auto check = zk::checkRoundTrip(plain, zk::CodingMethod::Ascii, code, c.args[2], c.options);
        ASSERT_EQ(check.outcome, zk::RoundTripOutcome::Irreversible);
        ASSERT_EQ(check.position, c.before.size());
        ASSERT_NE(check.reason, zk::RoundTripReason::Unknown);
        const std::string reason = zk::cp1250::toUtf8(zk::roundTripReasonText(check.reason));
        for (std::size_t piece : {4096, 4097, 9000, 65536, 0}) {
            const Outcome r = run(c.args, plain, piece);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "zakrutnik-kod: varovanie: štandardný vstup: bajt " + std::to_string(check.position) + ": " +
                                 kIrreversible + " (" + reason + ")\n")
                << "piece " << piece;
        }
    }
}

TEST_F(CliTest, SeveralInputsAreOneText) {
    writeFile(file("a"), "x<nekod");
    writeFile(file("b"), "ovat>y<nek");
    const Outcome r = run({"encode", "--ascii", "1", file("a").string(), file("b").string(), "-"}, "odovat>z", 3);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "yy{\r\n");
    // The fenced "y" is at byte 5 of the second file.
    EXPECT_EQ(r.err, "zakrutnik-kod: varovanie: " + file("b").string() + ": bajt 5: " + kIrreversible +
                         " (značka <nekodovat> bez automatického <nedekodovat>)\n");
}

TEST_F(CliTest, FailureNamesTheInputAndItsOffset) {
    writeFile(file("a"), "abc");
    writeFile(file("b"), "deA");
    const Outcome r = run({"encode", "--ascii", "-65", file("a").string(), file("b").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zakrutnik-kod: " + file("b").string() + ": bajt 2: znak sa nedá zakódovať číslom -65 (vyšiel by kód 0)\n");
}

// ---------------------------------------------------------------- UTF-8

TEST_F(CliTest, Utf8PlainTextOnBothSides) {
    const std::string utf8 = "Čaj € ľ ☃ 😀";
    const Outcome coded = run({"encode", "--ascii", "-1", "--utf8"}, utf8, 1);
    ASSERT_EQ(coded.status, 0) << coded.err;
    // The coded text is code page 1250 bytes: Č is 0xC8, € 0x80.
    EXPECT_EQ(coded.out.substr(0, 2), "\xC7\x60");
    const Outcome back = run({"decode", "--ascii", "-1", "--utf8"}, coded.out, 1);
    // Written back as a Linux text, which ends with a line end.
    EXPECT_EQ(back.out, "Čaj € ľ ? ?\n");
}

TEST_F(CliTest, Utf8FailureOffsetCountsUtf8Bytes) {
    const Outcome r = run({"encode", "--xor", "1", "--utf8"}, "a\xC3");
    EXPECT_EQ(r.out, " 96 62\r\n");  // the cut character is "?"
    const Outcome f = run({"encode", "--ascii", "-100", "--utf8"}, "žžA", 1);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, "zakrutnik-kod: štandardný vstup: bajt 4: znak sa nedá zakódovať číslom -100 (vyšiel by kód -35)\n");
}

// ---------------------------------------------------------------- usage

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

class CliUsageTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageTest, StatusTwoAndOneLine) {
    writeFile(file("out"), "kept");
    std::vector<std::string> args{"-o", file("out").string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome r = run(args, "text");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zakrutnik-kod: " + GetParam().message + "\n");
    EXPECT_EQ(readFile(file("out")), "kept");
}

const std::string kSeeHelp = " (pozri zakrutnik-kod --help)";

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsageTest,
    ::testing::Values(
        UsageCase{"NoCommand", {"--ascii", "1"}, "chýba príkaz encode, decode alebo guess" + kSeeHelp},
        UsageCase{"UnknownCommand", {"zakoduj", "--ascii", "1"}, "neznámy príkaz 'zakoduj' (encode, decode alebo guess)" + kSeeHelp},
        UsageCase{"UnknownOption", {"encode", "--ascii", "1", "--fast"}, "neznáma voľba '--fast'" + kSeeHelp},
        UsageCase{"NoCode", {"encode"}, "chýba kód: --ascii KÓD alebo --xor KÓD" + kSeeHelp},
        UsageCase{"BothMethods", {"encode", "--ascii", "1", "--xor", "1"}, "voľby --ascii a --xor sa vylučujú" + kSeeHelp},
        UsageCase{"CodeTwice", {"encode", "--ascii", "1", "--ascii=2"}, "voľba --ascii je zadaná viac ako raz" + kSeeHelp},
        UsageCase{"MissingValue", {"decode", "--xor"}, "voľba --xor potrebuje hodnotu" + kSeeHelp},
        UsageCase{"NotANumber", {"encode", "--ascii", "abc"}, "kód 'abc' nie je číslo (desatinná čiarka: '.')" + kSeeHelp},
        UsageCase{"EmptyCode", {"encode", "--xor="}, "kód '' nie je číslo (desatinná čiarka: '.')" + kSeeHelp},
        UsageCase{"DecimalComma", {"encode", "--ascii", "2,5"}, "kód '2,5' nie je číslo (desatinná čiarka: '.')" + kSeeHelp},
        UsageCase{"AsciiZero", {"encode", "--ascii", "0"}, "Neplatný ASCII kód! '0' (číslo 255 až -255 okrem 0)"},
        UsageCase{"AsciiAbove", {"decode", "--ascii", "255.5"}, "Neplatný ASCII kód! '255.5' (číslo 255 až -255 okrem 0)"},
        UsageCase{"AsciiBelow", {"encode", "--ascii=-256"}, "Neplatný ASCII kód! '-256' (číslo 255 až -255 okrem 0)"},
        UsageCase{"XorAbove", {"encode", "--xor", "501"}, "Neplatný Xor kód! '501' (číslo 500 až -500)"},
        UsageCase{"XorBelow", {"decode", "--xor", "-500.1"}, "Neplatný Xor kód! '-500.1' (číslo 500 až -500)"},
        UsageCase{"EofWhenDecoding", {"decode", "--ascii", "1", "--eof"}, "voľba --eof patrí k príkazu encode --ascii" + kSeeHelp},
        UsageCase{"NedekodovatWithXor", {"encode", "--xor", "1", "--nedekodovat"}, "voľba --nedekodovat patrí k príkazu encode --ascii" + kSeeHelp},
        UsageCase{"SimpleWhenEncoding", {"encode", "--ascii", "1", "--simple"}, "voľba --simple patrí k príkazu decode --ascii alebo guess --ascii" + kSeeHelp},
        UsageCase{"EnterWhenDecoding", {"decode", "--xor", "1", "--enter"}, "voľba --enter patrí k príkazu encode" + kSeeHelp},
        UsageCase{"CheckWhenDecoding", {"decode", "--ascii", "1", "--check"}, "voľba --check patrí k príkazu encode" + kSeeHelp},
        UsageCase{"GuessWithoutMethod", {"guess"}, "chýba metóda: --ascii alebo --xor" + kSeeHelp},
        UsageCase{"GuessWithBothMethods", {"guess", "--ascii", "--xor"}, "voľby --ascii a --xor sa vylučujú" + kSeeHelp},
        UsageCase{"GuessWithACode", {"guess", "--xor=5"}, "guess kód hľadá: --ascii a --xor sú bez kódu" + kSeeHelp},
        UsageCase{"GuessTopZero", {"guess", "--ascii", "--top", "0"}, "--top '0' nie je počet od 1 do 1001" + kSeeHelp},
        UsageCase{"GuessTopNotANumber", {"guess", "--ascii", "--top=pat"}, "--top 'pat' nie je počet od 1 do 1001" + kSeeHelp},
        UsageCase{"GuessTopFraction", {"guess", "--xor", "--top", "2.5"}, "--top '2.5' nie je počet od 1 do 1001" + kSeeHelp},
        UsageCase{"GuessTopBeyondInt", {"guess", "--xor", "--top", "0555555555555"},
                  "--top '0555555555555' nie je počet od 1 do 1001" + kSeeHelp},
        UsageCase{"GuessTwoFiles", {"guess", "--ascii", "a", "b"}, "guess číta jeden súbor" + kSeeHelp},
        UsageCase{"GuessSimpleWithXor", {"guess", "--xor", "--simple"}, "voľba --simple patrí k príkazu decode --ascii alebo guess --ascii" + kSeeHelp},
        UsageCase{"GuessEnter", {"guess", "--xor", "--enter"}, "voľba --enter patrí k príkazu encode" + kSeeHelp},
        UsageCase{"TopWhenDecoding", {"decode", "--ascii", "1", "--top", "3"}, "voľba --top patrí k príkazu guess" + kSeeHelp},
        UsageCase{"DecodeOptionWhenEncoding", {"encode", "--xor", "1", "--decode"}, "voľba --decode patrí k príkazu guess" + kSeeHelp}),
    [](const auto &paramInfo) { return paramInfo.param.name; });

TEST_F(CliTest, CodeLimitsAreAccepted) {
    for (const char *code : {"255", "-255", "0.4", " 7 ", "+7"}) EXPECT_EQ(run({"encode", "--ascii", code}, "").status, 0) << code;
    for (const char *code : {"500", "-500", "0"}) EXPECT_EQ(run({"encode", "--xor", code}, "").status, 0) << code;
}

TEST_F(CliTest, HelpAndVersion) {
    const Outcome v = runProgram({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "zakrutnik-kod 1.65\n");
    const Outcome h = runProgram({"encode", "--bogus", "--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out.rfind("Použitie: zakrutnik-kod encode --ascii KÓD", 0), 0u);
}

// Help or a version that cannot be written is a failure with a word.
TEST_F(CliTest, HelpAndVersionIntoAFullDevice) {
    const auto fullOutput = [] {
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, 1);
    };
    for (const char *request : {"--help", "--version"}) {
        const Outcome r = runProgram({request}, {}, 0, fullOutput);
        EXPECT_EQ(r.status, 1) << request;
        EXPECT_EQ(r.err, "zakrutnik-kod: štandardný výstup: No space left on device\n") << request;
    }
}

TEST_F(CliTest, ProgramRefusesAUsageErrorWithStatusTwo) {
    const Outcome r = runProgram({"encode", "--ascii", "0"}, "text");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zakrutnik-kod: Neplatný ASCII kód! '0' (číslo 255 až -255 okrem 0)\n");
}

// The program itself between two pipes: results, warnings and failures.
TEST_F(CliTest, ProgramBetweenPipes) {
    for (const Example &e : kExamples) {
        if (e.name != "AsciiFencesDropped" && e.name != "XorEnter" && e.name != "AsciiTripleOutOfRange") continue;
        const Outcome r = runProgram(e.args, e.input, 1);
        EXPECT_EQ(r.status, e.failure.empty() ? 0 : 1) << e.name;
        if (e.failure.empty()) {
            EXPECT_EQ(r.out, e.output) << e.name;
        }
        EXPECT_EQ(r.err, e.failure.empty()
                             ? (e.warning.empty() ? "" : "zakrutnik-kod: varovanie: štandardný vstup: " + e.warning + "\n")
                             : "zakrutnik-kod: štandardný vstup: " + e.failure + "\n")
            << e.name;
    }
}

// ---------------------------------------------------------------- files

TEST_F(CliTest, MissingInputIsStatusOneAndKeepsTheOutput) {
    writeFile(file("out"), "kept");
    const Outcome r = run({"decode", "--xor", "1", "-o", file("out").string(), file("none").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zakrutnik-kod: " + file("none").string() + ": No such file or directory\n");
    EXPECT_EQ(readFile(file("out")), "kept");
    EXPECT_FALSE(fs::exists(file(".out.XXXXXX")));
    EXPECT_EQ(entries(), std::set<std::string>{"out"});
}

TEST_F(CliTest, FailureLateInALargeInputKeepsTheOutput) {
    std::string plain(300000, 'a');
    plain += '\xFF';
    writeFile(file("out"), "kept");
    const Outcome r = run({"encode", "--ascii", "1", "-o", file("out").string()}, plain);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zakrutnik-kod: štandardný vstup: bajt 300000: znak sa nedá zakódovať číslom 1 (vyšiel by kód 256)\n");
    EXPECT_EQ(readFile(file("out")), "kept");
    EXPECT_EQ(entries(), std::set<std::string>{"out"});
}

TEST_F(CliTest, OutputKeepsTheModeOfTheFileItReplaces) {
    writeFile(file("out"), "old");
    fs::permissions(file("out"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(run({"encode", "--ascii", "1", "-o", file("out").string()}, "a").status, 0);
    EXPECT_EQ(readFile(file("out")), "b\r\n");
    EXPECT_EQ(fs::status(file("out")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CliTest, OutputMayReplaceTheInput) {
    writeFile(file("t"), "Ab");
    ASSERT_EQ(run({"encode", "--ascii", "1", "-o", file("t").string(), file("t").string()}).status, 0);
    EXPECT_EQ(readFile(file("t")), "Bc\r\n");
    ASSERT_EQ(run({"decode", "--ascii", "1", file("t").string(), "--output=" + file("t").string()}).status, 0);
    EXPECT_EQ(readFile(file("t")), "Ab");
}

// Standard output appended to an input would be read again without end:
// refused as cat refuses it, with every file as it was. Written anew
// (truncated) it has nothing to read, and the input is no longer there.
TEST_F(CliTest, InputThatIsStandardOutputIsRefused) {
    writeFile(file("a"), "hello");
    const std::string a = file("a").string();
    const auto appendTo = [a](int flags) {
        return [a, flags] {
            const int fd = ::open(a.c_str(), O_WRONLY | flags);
            ::dup2(fd, 1);
        };
    };
    for (const auto &args : {std::vector<std::string>{"encode", "--xor", "5", a},
                             std::vector<std::string>{"encode", "--xor", "5", "-", a}}) {
        const Outcome r = runProgram(args, "x", 0, appendTo(O_APPEND));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zakrutnik-kod: " + a + ": input file is output file\n");
        EXPECT_TRUE(readFile(file("a")).starts_with("hello"));
    }
    // Standard input is the output file too.
    const Outcome r = runProgram({"decode", "--ascii", "1"}, {}, 0, [a] {
        ::dup2(::open(a.c_str(), O_RDONLY), 0);
        ::dup2(::open(a.c_str(), O_WRONLY | O_APPEND), 1);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zakrutnik-kod: štandardný vstup: input file is output file\n");
}

// A file of /proc whose size says 0 and whose content never ends is not
// written in place: nothing could put its content back.
TEST_F(CliTest, OutputThatIsNoRealFileIsRefused) {
    const Outcome r = runProgram({"encode", "--ascii", "1", "-o", "/proc/self/pagemap"}, "a");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("zakrutnik-kod: /proc/self/pagemap: ")) << r.err;
}

TEST_F(CliTest, OutputIntoAMissingFolderIsStatusOne) {
    const Outcome r = run({"encode", "--ascii", "1", "-o", file("no/such/out").string()}, "a");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(file("no/such/out").string() + ": No such file or directory"), std::string::npos) << r.err;
}

// The window's mode 2 writes the coded text and a line end, and drops one
// final line end when it opens a coded file; the command's files match.
TEST_F(CliTest, CodedFilesHaveTheWindowsLayout) {
    const std::string plain = "Riadok 1\r\nRiadok 2\r\n";
    const Outcome coded = run({"encode", "--ascii", "5", "--enter"}, plain);
    const auto window = zk::asciiEncode(plain, 5, {.enterPlain = true});
    EXPECT_EQ(coded.out, window.text + "\r\n");
    const Outcome back = run({"decode", "--ascii", "5"}, window.text + "\r\n");
    EXPECT_EQ(back.out, plain);
}

// ---------------------------------------------------------------- -o targets

namespace output_targets {

const std::vector<std::string> kEncode{"encode", "--ascii", "1"};
const std::string kPlain = "Ab", kCoded = "Bc\r\n";

bool isRoot() { return ::geteuid() == 0; }

struct PreparedTarget {
    fs::path path;
    std::string skip; // why this run cannot have the target
    std::function<void(const Outcome &)> check;
};

PreparedTarget skipped(std::string why) { return {{}, std::move(why), {}}; }

struct OutputTarget {
    std::string name;
    std::function<PreparedTarget(const fs::path &dir)> prepare;
};
void PrintTo(const OutputTarget &target, std::ostream *out) { *out << target.name; }

bool isCharacterDevice(const fs::path &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A device node of the kind /dev/null (1, 3) or /dev/full (1, 7) in the
// test's folder, where a failure to keep it cannot harm the system's.
std::optional<fs::path> deviceNode(const fs::path &dir, const char *name, unsigned minor) {
    const fs::path node = dir / name;
    if (!isRoot() || ::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) != 0) return std::nullopt;
    const int fd = ::open(node.c_str(), O_WRONLY); // a folder mounted nodev refuses it
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return node;
}

// A pseudo-terminal's terminal side in raw mode; the test keeps the other side.
struct PseudoTerminal {
    int master = -1;
    fs::path terminal;
};
std::optional<PseudoTerminal> pseudoTerminal() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return std::nullopt;
    PseudoTerminal pty{master, ::ptsname(master)};
    termios raw{};
    ::tcgetattr(master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(master, TCSANOW, &raw);
    return pty;
}

std::string readAvailable(int fd) {
    std::string bytes;
    char buffer[256];
    pollfd ready{fd, POLLIN, 0};
    while (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void expectCoded(const Outcome &r) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

PreparedTarget fifo(const fs::path &dir) {
    const fs::path path = dir / "fifo";
    if (::mkfifo(path.c_str(), 0600) != 0) return skipped("no FIFO here");
    // The test holds both ends, so the program's open does not wait and the
    // reading never does: what the program wrote is in the pipe, and the end
    // of it comes when the test lets its own writing end go.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ::fcntl(reader, F_SETFL, 0);
    return {path, {}, [path, reader, writer](const Outcome &r) {
                ::close(writer);
                expectCoded(r);
                EXPECT_EQ(contentsOf(reader), kCoded);
                ::close(reader);
                struct stat st {};
                EXPECT_TRUE(::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
            }};
}

PreparedTarget fullDevice(const fs::path &dir) {
    // Without root /dev/full itself is safe to name: the program could not
    // replace it anyway.
    const std::optional<fs::path> node = isRoot() ? deviceNode(dir, "full", 7) : fs::path("/dev/full");
    if (!node) return skipped("no device node can be made here");
    return {*node, {}, [node = *node](const Outcome &r) {
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err, "zakrutnik-kod: " + node.string() + ": No space left on device\n");
                EXPECT_TRUE(isCharacterDevice(node));
            }};
}

PreparedTarget nullDevice(const fs::path &dir) {
    const std::optional<fs::path> node = deviceNode(dir, "null", 3);
    if (!node) return skipped("device nodes need root and a folder that allows them");
    return {*node, {}, [node = *node](const Outcome &r) {
                expectCoded(r);
                EXPECT_TRUE(isCharacterDevice(node));
            }};
}

PreparedTarget terminalThrough(const fs::path &dir, bool throughLink) {
    auto pty = pseudoTerminal();
    if (!pty) return skipped("no pseudo-terminal");
    const fs::path link = dir / "terminal";
    if (throughLink) fs::create_symlink(pty->terminal, link);
    const int master = pty->master;
    return {throughLink ? link : pty->terminal, {}, [=](const Outcome &r) {
                expectCoded(r);
                EXPECT_EQ(readAvailable(master), kCoded);
                EXPECT_TRUE(isCharacterDevice(pty->terminal));
                ::close(master);
                if (throughLink) {
                    EXPECT_TRUE(fs::is_symlink(link));
                }
            }};
}

PreparedTarget linkToFile(const fs::path &dir) {
    writeFile(dir / "file", "earlier contents");
    fs::create_symlink("file", dir / "link");
    return {dir / "link", {}, [dir](const Outcome &r) {
                expectCoded(r);
                EXPECT_TRUE(fs::is_symlink(dir / "link"));
                EXPECT_EQ(readFile(dir / "file"), kCoded);
            }};
}

constexpr uid_t kNobody = 65534;

PreparedTarget otherUsersFile(const fs::path &dir) {
    if (!isRoot()) return skipped("giving a file to another user needs root");
    const fs::path path = dir / "theirs";
    writeFile(path, "earlier contents");
    if (::chown(path.c_str(), kNobody, kNobody) != 0 || ::chmod(path.c_str(), 0600) != 0) return skipped("no chown here");
    return {path, {}, [path](const Outcome &r) {
                expectCoded(r);
                struct stat st {};
                ASSERT_EQ(::stat(path.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, kNobody);
                EXPECT_EQ(st.st_gid, kNobody);
                EXPECT_EQ(st.st_mode & 07777, 0600u);
                EXPECT_EQ(readFile(path), kCoded);
            }};
}

PreparedTarget longName(const fs::path &dir, std::size_t length) {
    const std::string name(length, 'n');
    writeFile(dir / name, "earlier contents");
    return {dir / name, {}, [dir, name](const Outcome &r) {
                expectCoded(r);
                EXPECT_EQ(readFile(dir / name), kCoded);
                EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
            }};
}

const OutputTarget kTargets[] = {
    {"Fifo", fifo},
    {"FullDevice", fullDevice},
    {"NullDevice", nullDevice},
    {"PseudoTerminal", [](const fs::path &dir) { return terminalThrough(dir, false); }},
    {"LinkToADevice", [](const fs::path &dir) { return terminalThrough(dir, true); }},
    {"LinkToAFile", linkToFile},
    {"OtherUsersFile", otherUsersFile},
    {"Name248Bytes", [](const fs::path &dir) { return longName(dir, 248); }},
    {"Name255Bytes", [](const fs::path &dir) { return longName(dir, 255); }},
};

} // namespace output_targets

class CliOutputTargetTest : public CliTest, public ::testing::WithParamInterface<output_targets::OutputTarget> {};

// What is there already decides how the result gets there: a device or a
// pipe is written into, a file is replaced and keeps its owner and mode.
TEST_P(CliOutputTargetTest, ProgramWritesTheResult) {
    const output_targets::PreparedTarget target = GetParam().prepare(dir_);
    if (!target.skip.empty()) GTEST_SKIP() << target.skip;
    auto args = output_targets::kEncode;
    args.insert(args.end(), {"-o", target.path.string()});
    target.check(runProgram(args, output_targets::kPlain));
}

INSTANTIATE_TEST_SUITE_P(Targets, CliOutputTargetTest, ::testing::ValuesIn(output_targets::kTargets),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------- signals

class CliSignalTest : public CliTest {
protected:
    // Waits until the program has a file of the test's folder open: its
    // output, once it is ready to write.
    bool waitForOutputOpen(pid_t pid) const {
        const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
        for (int round = 0; round < 20000; ++round) {
            std::error_code ignored;
            for (const auto &fd : fs::directory_iterator(fds, ignored)) {
                const fs::path open = fs::read_symlink(fd.path(), ignored);
                if (open.string().starts_with(dir_.string() + "/")) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::vector<std::string> toOut() const { return {"encode", "--ascii", "1", "-o", file("out").string()}; }
};

// Under nohup a hangup stays ignored and the work is done.
TEST_F(CliSignalTest, InheritedIgnoredHangupStaysIgnored) {
    StartedProgram program(toOut(), 1, [] { std::signal(SIGHUP, SIG_IGN); });
    program.write("A");
    ASSERT_TRUE(waitForOutputOpen(program.pid()));
    ::kill(program.pid(), SIGHUP);
    program.write("b");
    const Outcome r = program.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(file("out")), "Bc\r\n");
}

// Beyond the file size limit the write fails with its error, which is told,
// and the old file stays with nothing beside it.
TEST_F(CliSignalTest, FileSizeLimitIsAFailureWithAMessage) {
    writeFile(file("out"), "earlier contents");
    const Outcome r = runProgram(toOut(), std::string(5000, 'a'), 0, [] {
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zakrutnik-kod: " + file("out").string() + ": File too large\n");
    EXPECT_EQ(readFile(file("out")), "earlier contents");
    EXPECT_EQ(entries(), std::set<std::string>{"out"});
}

// A run killed while it writes leaves the old file and nothing else.
TEST_F(CliSignalTest, KilledRunLeavesNoFile) {
    writeFile(file("out"), "earlier contents");
    StartedProgram program(toOut(), 1);
    program.write(std::string(10000, 'a'));
    ASSERT_TRUE(waitForOutputOpen(program.pid()));
    ::kill(program.pid(), SIGKILL);
    const Outcome r = program.finish();
    EXPECT_EQ(r.status, 128 + SIGKILL);
    EXPECT_EQ(readFile(file("out")), "earlier contents");
    EXPECT_EQ(entries(), std::set<std::string>{"out"});
}

} // namespace
