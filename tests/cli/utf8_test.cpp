// zakrutnik-kod --utf8: what UTF-8 input cannot carry into code page 1250 is
// named on standard error (where it starts, how many) and refused by --check;
// a byte-order mark at the start of an input is dropped. Also the UTF-8
// pieces on their own: the same result however the input is cut.

#include "CommandRun.h"
#include "cli/utf8_pieces.h"
#include "core/ascii_coder.h"
#include "core/cp1250.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using cli_test::Outcome;

class Utf8CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zakrutnik-kod-utf8-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file(const std::string &name, std::string_view contents) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // Runs the command in the test process with `input` as its standard
    // input, read in pieces of `pieceSize` bytes (0: the program's own size).
    Outcome run(const std::vector<std::string> &args, std::string_view input, std::size_t pieceSize = 0) const {
        return cli_test::runCommand(args, input, pieceSize);
    }

    fs::path dir_;
};

const std::string kProgram = "zakrutnik-kod: ";

std::string warning(const std::string &where, std::uint64_t offset, std::uint64_t count) {
    return kProgram + "varovanie: " + where + ": bajt " + std::to_string(offset) +
           ": znaky, ktoré nie sú platné UTF-8 alebo v kódovej stránke 1250 chýbajú, sú zakódované ako \"?\" (počet: " +
           std::to_string(count) + ")\n";
}

std::string refusal(const std::string &where, std::uint64_t offset) {
    return kProgram + where + ": bajt " + std::to_string(offset) +
           ": znak nie je platné UTF-8 alebo v kódovej stránke 1250 chýba\n";
}

// The code page 1250 text (as UTF-8, with "?" where input was not carried)
// that the input becomes, and the first offset and count of what was not
// carried (count 0: all was).
struct InputCase {
    std::string name;
    std::string input;
    std::string carried;
    std::uint64_t first = 0;
    std::uint64_t count = 0;
};

const InputCase kInputs[] = {
    {"WellFormed", "Čaj € ľ “x” ™", "Čaj € ľ “x” ™"},
    {"ByteOrderMarkAtStartDropped", "\xEF\xBB\xBF" "ab", "ab"},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", ""},
    {"ByteOrderMarkLaterNotCarried", "a\xEF\xBB\xBF" "b", "a?b", 1, 1},
    {"OverlongTwoBytes", "a\xC0\xAF" "b", "a??b", 1, 2},
    {"OverlongThreeBytes", "\xE0\x80\xAF", "???", 0, 3},
    {"Surrogate", "x\xED\xA0\x80", "x???", 1, 3},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80" "z", "????z", 0, 4},
    {"TruncatedAtEnd", "ab\xC4", "ab?", 2, 1},
    {"TruncatedBeforeAscii", "\xE2\x82z\xC4\x8D", "?zč", 0, 1},
    {"LoneContinuation", "ok\x80", "ok?", 2, 1},
    {"ByteNoCharacterStartsWith", "\xFF\xFE", "??", 0, 2},
    {"OutsideCodePage", "Č中文", "Č??", 2, 2},
    {"Emoji", "\xF0\x9F\x98\x80 \xF0\x9F\x98\x80", "? ?", 0, 2},
    {"Mixed", "a\xEF\xBB\xBF\xE4\xB8\xAD\xC0\xAF" "b", "a????b", 1, 4},
};

class Utf8InputTest : public Utf8CliTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(Utf8InputTest, WarnsOrRefusesWithCheck) {
    const InputCase &c = GetParam();
    const std::string coded = zk::asciiEncode(zk::cp1250::fromUtf8(c.carried), 1, {}).text + "\r\n";
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
        const std::string context = "piece " + std::to_string(piece);
        const Outcome r = run({"encode", "--ascii", "1", "--utf8"}, c.input, piece);
        EXPECT_EQ(r.status, 0) << context;
        EXPECT_EQ(r.out, coded) << context;
        EXPECT_EQ(r.err, c.count ? warning("štandardný vstup", c.first, c.count) : "") << context;

        const Outcome checked = run({"encode", "--ascii", "1", "--utf8", "--check"}, c.input, piece);
        EXPECT_EQ(checked.status, c.count ? 1 : 0) << context;
        EXPECT_EQ(checked.err, c.count ? refusal("štandardný vstup", c.first) : "") << context;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8InputTest, ::testing::ValuesIn(kInputs),
                         [](const auto &param) { return param.param.name; });

// Each file's byte-order mark goes; offsets count the file's own bytes, the
// mark included, as an editor shows them.
TEST_F(Utf8CliTest, EachFileLosesItsByteOrderMark) {
    const fs::path a = file("a.txt", "\xEF\xBB\xBF" "a");
    const fs::path b = file("b.txt", "\xEF\xBB\xBF" "b\xC0");
    const Outcome r = run({"encode", "--ascii", "1", "--utf8", a.string(), b.string()}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "bc@\r\n");
    EXPECT_EQ(r.err, warning(b.string(), 4, 1));
}

// A coding failure after a dropped mark and two-byte characters is placed at
// its UTF-8 offset, however the input is cut.
TEST_F(Utf8CliTest, FailureOffsetAfterByteOrderMark) {
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        const Outcome r = run({"encode", "--ascii", "-100", "--utf8"}, "\xEF\xBB\xBFžžA", piece);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, kProgram + "štandardný vstup: bajt 7: znak sa nedá zakódovať číslom -100 (vyšiel by kód -35)\n")
            << "piece " << piece;
    }
}

// Random code page 1250 text, mostly ASCII with runs of other characters, so
// that the block copies meet every kind of byte at every place.
std::string randomCp1250(std::mt19937 &rng, std::size_t size) {
    std::string s;
    while (s.size() < size) {
        const std::size_t run = rng() % 40;
        for (std::size_t k = 0; k < run; ++k) s += static_cast<char>(' ' + rng() % 95);
        for (std::size_t k = rng() % 3; k > 0; --k) s += static_cast<char>(1 + rng() % 255);
    }
    s.resize(size);
    return s;
}

TEST_F(Utf8CliTest, RoundTripOfLongTextAtAnyPieceSize) {
    std::mt19937 rng(1250);
    // A Linux text: LF line ends (a CR LF would come back as LF), a LF at its end.
    std::string plain = randomCp1250(rng, 60000);
    std::erase(plain, '\r');
    plain += '\n';
    const std::string utf8 = zk::cp1250::toUtf8(plain);
    for (const std::size_t piece : {std::size_t{0}, std::size_t{7}, std::size_t{4093}}) {
        const Outcome coded = run({"encode", "--xor", "-77", "--utf8", "--check"}, utf8, piece);
        ASSERT_EQ(coded.status, 0) << coded.err;
        const Outcome back = run({"decode", "--xor", "-77", "--utf8"}, coded.out, piece);
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_TRUE(back.out == utf8) << "piece " << piece;
    }
}

// --------------------------------------------------------- the pieces alone

// The reader over pieces cut at random gives what it gives for the whole
// input, and traces every output byte to where its character began; so does
// a Linux text's, whose lone LF becomes CR LF.
TEST(Utf8Pieces, ReaderIndependentOfCuts) {
    std::mt19937 rng(8);
    static const std::vector<std::string> parts = {"a", "Ž", "€", "中", "😀", "\xEF\xBB\xBF", "\xC0", "\x80",
                                                   "\xE2\x82", "\xF4\x90", "\xED\xA0\x80", "0123456789abcdefghij",
                                                   "\n", "\r", "\r\n", "0123456789\nabcdefghij"};
    for (int round = 0; round < 600; ++round) {
        const bool linuxLines = round % 2 == 1;
        std::string input;
        std::vector<std::uint64_t> starts;  // where each part begins
        for (std::size_t k = 1 + rng() % 30; k > 0; --k) {
            starts.push_back(input.size());
            input += parts[rng() % parts.size()];
        }
        zk::cli::Utf8Reader whole(2 * input.size() + 1, linuxLines);
        std::string want(whole.convert(input));
        want += whole.finish();

        zk::cli::Utf8Reader cut(2 * input.size() + 1, linuxLines);
        std::string got;
        for (std::size_t at = 0; at < input.size();) {
            const std::size_t size = std::min<std::size_t>(1 + rng() % 20, input.size() - at);
            got += cut.convert(std::string_view(input).substr(at, size));
            at += size;
        }
        got += cut.finish();
        ASSERT_EQ(want, got) << "round " << round;
        EXPECT_EQ(whole.uncarriedCount(), cut.uncarriedCount());
        EXPECT_EQ(whole.firstUncarried(), cut.firstUncarried());
        for (std::uint64_t k = 0; k < got.size(); ++k) {
            const std::uint64_t from = cut.inputOffsetOf(k);
            EXPECT_EQ(whole.inputOffsetOf(k), from);
            ASSERT_LT(from, input.size());
            // An ASCII output byte is that very input byte, but the CR
            // before a Linux line end's LF, which is that LF.
            if (static_cast<unsigned char>(got[k]) < 0x80 && got[k] != '?') {
                const bool addedReturn = linuxLines && got[k] == '\r' && input[from] == '\n';
                EXPECT_EQ(input[from], addedReturn ? '\n' : got[k]);
            }
        }
        if (linuxLines) {
            // Every LF follows a CR, and no CR but those before a LF was added.
            for (std::size_t k = 0; k < want.size(); ++k)
                if (want[k] == '\n') {
                    EXPECT_TRUE(k > 0 && want[k - 1] == '\r') << "round " << round;
                }
            std::string expected;
            zk::cli::Utf8Reader plain(input.size() + 1);
            expected.assign(plain.convert(input));
            expected += plain.finish();
            std::string joined;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                if (expected[k] == '\n' && (k == 0 || expected[k - 1] != '\r')) joined += '\r';
                joined += expected[k];
            }
            EXPECT_EQ(want, joined) << "round " << round;
        }
    }
}

// The box's line ends back to a Linux text's, however the pieces fall.
TEST(Utf8Pieces, LinuxLineWriterIndependentOfCuts) {
    std::mt19937 rng(10);
    static const std::vector<std::string> parts = {"a", "\r", "\n", "\r\n", "\x9E", "bcd"};
    for (int round = 0; round < 300; ++round) {
        std::string input;
        for (std::size_t k = rng() % 20; k > 0; --k) input += parts[rng() % parts.size()];
        std::string want;
        for (std::size_t k = 0; k < input.size(); ++k)
            if (!(input[k] == '\r' && k + 1 < input.size() && input[k + 1] == '\n')) want += input[k];
        if (!input.empty()) want += '\n';
        zk::cli::LinuxLineWriter writer;
        std::string got;
        for (std::size_t at = 0; at < input.size();) {
            const std::size_t size = std::min<std::size_t>(1 + rng() % 5, input.size() - at);
            got += writer.convert(std::string_view(input).substr(at, size));
            at += size;
        }
        got += writer.finish();
        EXPECT_EQ(got, want) << "round " << round;
    }
}

TEST(Utf8Pieces, WriterMatchesWholeTextConversion) {
    std::mt19937 rng(9);
    zk::cli::Utf8Writer writer;
    for (const std::size_t size : {0, 1, 15, 16, 17, 100, 5000}) {
        const std::string plain = randomCp1250(rng, size);
        EXPECT_EQ(writer.convert(plain), zk::cp1250::toUtf8(plain)) << "size " << size;
    }
}

} // namespace
