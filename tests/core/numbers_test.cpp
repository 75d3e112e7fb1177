/*
 * Tests the number helpers. parseNumber reads text with one given decimal separator. roundHalfEven
 * sends ties to the even neighbour. toInt16 and toInt32 parse, round and then check the range. The
 * formatting functions group digits with a given separator and turn bytes into whole kilobytes.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// An expected value of nullopt means the text must be rejected.
struct ParseCase {
    std::string text;
    char separator;
    std::optional<double> expected;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsLikeTheUserTypedIt) {
    const auto &c = GetParam();
    EXPECT_EQ(zk::parseNumber(c.text, c.separator), c.expected) << "text: '" << c.text << "'";
}

// Spaces around the number and one leading sign are accepted, and the separator may come first or
// last. Inner spaces, two signs, two separators and the other locale's separator are rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    ::testing::Values(ParseCase{"5", '.', 5.0}, ParseCase{" -12 ", '.', -12.0}, ParseCase{"+7", '.', 7.0},
                      ParseCase{"9,75", ',', 9.75}, ParseCase{"9.75", '.', 9.75},
                      ParseCase{"9.75", ',', std::nullopt}, // the other locale's separator is no number
                      ParseCase{"abc", '.', std::nullopt}, ParseCase{"", '.', std::nullopt},
                      ParseCase{"   ", '.', std::nullopt}, ParseCase{"-", '.', std::nullopt},
                      ParseCase{",5", ',', 0.5}, ParseCase{"5,", ',', 5.0}, ParseCase{"1,2,3", ',', std::nullopt},
                      ParseCase{"1 2", '.', std::nullopt}, ParseCase{"--1", '.', std::nullopt}));

// Only exact halves go to the even neighbour; 9.75 and 8.25 round as usual. For -0.4 the result
// may be -0.0, which compares equal to 0.0.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(zk::roundHalfEven(2.5), 2.0);
    EXPECT_EQ(zk::roundHalfEven(3.5), 4.0);
    EXPECT_EQ(zk::roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(zk::roundHalfEven(-3.5), -4.0);
    EXPECT_EQ(zk::roundHalfEven(9.75), 10.0);
    EXPECT_EQ(zk::roundHalfEven(8.25), 8.0);
    EXPECT_EQ(zk::roundHalfEven(-0.4), 0.0);
}

TEST(WholeNumbers, RangeChecksReportOverflow) {
    // 2.5 rounds half-even to 2, so rounding happens before the range check.
    EXPECT_EQ(zk::toInt16("2.5", '.'), std::optional<std::int16_t>(2));
    EXPECT_EQ(zk::toInt16("32767", '.'), std::optional<std::int16_t>(32767));
    EXPECT_EQ(zk::toInt16("-32768", '.'), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(zk::toInt16("40000", '.'), std::nullopt);
    // Because rounding happens first, 32767.5 becomes 32768 and fails the int16 range even though
    // it parsed.
    EXPECT_EQ(zk::toInt16("32767.5", '.'), std::nullopt); // rounds to 32768
    EXPECT_EQ(zk::toInt16("abc", '.'), std::nullopt);
    EXPECT_EQ(zk::toInt32("40000", '.'), std::optional<std::int32_t>(40000));
    EXPECT_EQ(zk::toInt32("2147483647", '.'), std::optional<std::int32_t>(2147483647));
    EXPECT_EQ(zk::toInt32("2147483648", '.'), std::nullopt);
}

TEST(Formatting, GroupsAndKilobytes) {
    EXPECT_EQ(zk::formatGrouped(0, " "), "0");
    EXPECT_EQ(zk::formatGrouped(999, " "), "999");
    EXPECT_EQ(zk::formatGrouped(32769, " "), "32 769");
    EXPECT_EQ(zk::formatGrouped(1234567, ","), "1,234,567");
    EXPECT_EQ(zk::formatGrouped(-1234, " "), "-1 234");
    // The byte count is divided by 1024 and rounded half-even: 512 gives 0.5 and then 0, 1536
    // gives 1.5 and then 2, and 32768 gives exactly 32.
    EXPECT_EQ(zk::formatKilobytes(512, ","), "0");  // half a kilobyte rounds to even 0
    EXPECT_EQ(zk::formatKilobytes(1536, ","), "2");
    EXPECT_EQ(zk::formatKilobytes(32768, ","), "32");
    // formatNumber writes the given decimal separator and leaves out the fraction when the value
    // is whole.
    EXPECT_EQ(zk::formatNumber(8.25, ','), "8,25");
    EXPECT_EQ(zk::formatNumber(10.0, '.'), "10");
}

TEST(Formatting, GroupsEveryWholeNumberUpToTheExtremes) {
    // INT64_MIN has no positive counterpart in int64, so grouping must not depend on negating the
    // value.
    EXPECT_EQ(zk::formatGrouped(INT64_MAX, " "), "9 223 372 036 854 775 807");
    EXPECT_EQ(zk::formatGrouped(INT64_MIN, " "), "-9 223 372 036 854 775 808");
    EXPECT_EQ(zk::formatGrouped(INT64_MIN + 1, ","), "-9,223,372,036,854,775,807");
    // INT64_MIN is -2^63, and divided by 1024 it gives exactly -2^53 = -9007199254740992, so no
    // rounding is involved.
    EXPECT_EQ(zk::formatKilobytes(INT64_MIN, " "), "-9 007 199 254 740 992");
}

} // namespace
