/*
 * Checks removeBlankLines on whole texts, its helpers collectKeptLines and scratchFileText, and
 * removeBlankLinesInSelection on a selected range. A line counts as blank when it is empty, or
 * holds only spaces up to 100, or only tabs up to 100; a line mixing tabs and spaces is kept.
 * Lines end at CR LF or a lone CR, never at a lone LF. Kept lone CRs come back as CR LF, and a
 * line break at the very end is dropped. PrintTo prints a row by its name, so failure messages
 * stay short.
 */
#include "core/blank_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

struct Case {
    const char *name;
    std::string text;
    std::string result;
};
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class WholeText : public testing::TestWithParam<Case> {};

TEST_P(WholeText, LosesItsBlankLines) {
    EXPECT_EQ(zk::removeBlankLines(GetParam().text), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Lines, WholeText, testing::Values(
    Case{"EmptyLine", "a\r\n\r\nb", "a\r\nb"},
    Case{"ThreeSpaces", "a\r\n   \r\nb", "a\r\nb"},
    Case{"TwoTabs", "a\r\n\t\t\r\nb", "a\r\nb"},
    Case{"TabAndSpaceStays", "a\r\n\t \r\nb", "a\r\n\t \r\nb"},
    Case{"HundredSpaces", "a\r\n" + std::string(100, ' ') + "\r\nb", "a\r\nb"},
    Case{"HundredOneSpacesStay", "a\r\n" + std::string(101, ' ') + "\r\nb", "a\r\n" + std::string(101, ' ') + "\r\nb"},
    Case{"HundredTabs", std::string(100, '\t') + "\r\nb", "b"},
    Case{"HundredOneTabsStay", std::string(101, '\t') + "\r\nb", std::string(101, '\t') + "\r\nb"},
    Case{"LoneLfDoesNotSplit", "a\nb\r\n\r\nc", "a\nb\r\nc"},
    Case{"LineOfLoneLfStays", "a\r\n\n\r\nb", "a\r\n\n\r\nb"},
    Case{"LoneCrEndsALine", "a\r\rb", "a\r\nb"},
    Case{"LoneCrBecomesCrLf", "a\rb", "a\r\nb"},
    Case{"FinalLineBreakLost", "a\r\nb\r\n", "a\r\nb"},
    Case{"FinalLoneCrLost", "a\r", "a"},
    Case{"OnlyBlankLines", "  \r\n\t\r\n\r\n" + std::string(100, ' '), ""},
    Case{"Empty", "", ""},
    Case{"OneSpace", " ", ""},
    Case{"NoLineBreak", "abc", "abc"},
    Case{"BlankLinesAtBothEnds", "\r\n \r\nx y\r\n\t\r\n", "x y"}),
    [](const testing::TestParamInfo<Case> &paramInfo) { return std::string(paramInfo.param.name); });

TEST(BlankLines, KeptLinesEachEndWithCrLf) {
    // Unlike removeBlankLines, this ends every kept line, the last included, in CR LF.
    // scratchFileText adds one more CR LF after that.
    EXPECT_EQ(zk::collectKeptLines("a\r\n\r\nb"), "a\r\nb\r\n");
    EXPECT_EQ(zk::collectKeptLines("a\r\n"), "a\r\n");
    EXPECT_EQ(zk::collectKeptLines(" \r\n"), "");
    EXPECT_EQ(zk::scratchFileText("a\r\n"), "a\r\n\r\n");
}

struct SelectionCase {
    const char *name;
    std::string text;
    std::size_t start, length;
    std::string result;
    // This is the selection expected after the edit, measured in the rewritten text.
    std::size_t selStart, selLength;
};
void PrintTo(const SelectionCase &c, std::ostream *os) { *os << c.name; }

class Selection : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, LosesItsBlankLines) {
    const SelectionCase &c = GetParam();
    // Returns the whole new text together with the adjusted selection.
    const zk::SelectionEdit e = zk::removeBlankLinesInSelection(c.text, c.start, c.length);
    EXPECT_EQ(e.text, c.result);
    EXPECT_EQ(e.selectionStart, c.selStart);
    EXPECT_EQ(e.selectionLength, c.selLength);
}

// In MiddleOfText the selection 3..11 holds q, three CR LF and r. The two blank lines go, so 8
// bytes shrink to "q", CR LF, "r", which is 4 bytes. In OnlyBlankIsDeleted the whole selection is
// one blank line, so its length becomes 0. In PastTheEndIsCut the length 99 reaches only to the
// text's end.
INSTANTIATE_TEST_SUITE_P(Lines, Selection, testing::Values(
    // The selection's final line break is consumed: y joins z.
    SelectionCase{"XYZ", "x\r\n\r\ny\r\nz", 0, 8, "x\r\nyz", 0, 4},
    SelectionCase{"NothingSelected", "a\r\n\r\nb", 3, 0, "a\r\n\r\nb", 3, 0},
    SelectionCase{"OnlyBlankIsDeleted", "a\r\n  \r\nb", 3, 4, "a\r\nb", 3, 0},
    // The partly selected first line is a line of its own: its two spaces go.
    SelectionCase{"PartLineIsItsOwnLine", "ab  \r\ncd", 2, 5, "abcd", 2, 1},
    SelectionCase{"MiddleOfText", "p\r\nq\r\n\r\n\r\nr\r\ns", 3, 8, "p\r\nq\r\nr\r\ns", 3, 4},
    SelectionCase{"PastTheEndIsCut", "a\r\n\r\nb", 0, 99, "a\r\nb", 0, 4}),
    [](const testing::TestParamInfo<SelectionCase> &paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
