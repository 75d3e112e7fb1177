/*
 * Checks the text asciiTableText builds: a three-line header, then a character line, a code line
 * and an underscore rule for each code 1 to 255, all joined by CR LF. The expected words are
 * converted by cp from UTF-8 literals to code page 1250. crLfLines splits only on CR LF, so the
 * lone LF and CR shown for codes 10 and 13 stay inside their lines and the line indices hold
 * exactly. The last test checks that header and body join at the body's leading CR LF.
 */
#include "core/ascii_table.h"

#include "core/cp1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string cp(const char *utf8) { return zk::cp1250::fromUtf8(utf8); }

// Splits on CR LF pairs only. It always returns at least one line, the last being whatever follows
// the final pair.
std::vector<std::string> crLfLines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        lines.push_back(text.substr(begin, end - begin));
    lines.push_back(text.substr(begin));
    return lines;
}

TEST(AsciiTable, HeaderAndEveryCodeLineByLine) {
    const std::vector<std::string> lines = crLfLines(zk::asciiTableText());
    ASSERT_EQ(lines.size(), zk::kAsciiTableLines);
    EXPECT_EQ(lines[0], std::string(26, '-'));
    EXPECT_EQ(lines[1], cp("      ASCII tabuľka"));
    EXPECT_EQ(lines[2], std::string(26, '-'));
    EXPECT_EQ(lines[3], std::string(17, '_'));
    EXPECT_EQ(lines[4], std::string("Znak: \"\x01\""));
    for (int n = 1; n <= 255; ++n) {
        const std::size_t first = 4 + 3 * static_cast<std::size_t>(n - 1);
        EXPECT_EQ(lines[first], std::string("Znak: \"") + static_cast<char>(n) + "\"") << "code " << n;
        EXPECT_EQ(lines[first + 1], cp("ASCII kód: ") + std::to_string(n)) << "code " << n;
        EXPECT_EQ(lines[first + 2], std::string(17, '_')) << "code " << n;
    }
    EXPECT_EQ(lines[767], cp("ASCII kód: 255"));
    EXPECT_EQ(lines[768], "_________________");
}

TEST(AsciiTable, LineFeedAndCarriageReturnStandAlone) {
    const std::string text = zk::asciiTableText();
    EXPECT_NE(text.find("Znak: \"\n\"\r\nASCII k"), std::string::npos);
    EXPECT_NE(text.find("Znak: \"\r\"\r\nASCII k"), std::string::npos);
    std::size_t pairs = 0, crs = 0, lfs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') ++crs;
        if (text[i] == '\n') ++lfs;
        if (text.compare(i, 2, "\r\n") == 0) ++pairs;
    }
    // 768 pairs separate the 769 lines. The one extra CR and one extra LF are the characters shown
    // for codes 13 and 10.
    EXPECT_EQ(pairs, 768u);
    EXPECT_EQ(crs, 769u);
    EXPECT_EQ(lfs, 769u);
}

TEST(AsciiTable, BodyStartsWithTheHeadersLineEnd) {
    const std::string header = zk::asciiTableHeader(), body = zk::buildAsciiTableBody();
    EXPECT_EQ(body.substr(0, 2), "\r\n");
    EXPECT_NE(header.back(), '\n');
    EXPECT_EQ(header + body, zk::asciiTableText());
    // The 19 bytes are the 2-byte CR LF plus 17 underscores.
    EXPECT_EQ(body.substr(body.size() - 19), "\r\n_________________");
    EXPECT_EQ(body.find('\0'), std::string::npos); // code 0 is not listed
}

} // namespace
