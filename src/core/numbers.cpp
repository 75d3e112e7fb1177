/*
 * Parses user-typed and stored numbers and formats them for display. parseNumber trims blanks,
 * takes one sign and sums the whole and fractional digits separately. toInt32 and toInt16 add
 * half-to-even rounding and range checks on top of it. formatKilobytes reuses the same rounding
 * before grouping digits in threes.
 */
#include "core/numbers.h"

#include <cmath>
#include <charconv>
#include <system_error>
#include <limits>

namespace zk {
namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
} // namespace

std::optional<double> parseNumber(std::string_view text, char decimalSeparator) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    // Blank or all-blank text fails here; a lone sign or separator ("-", ",") fails later for lack
    // of a digit.
    if (i == n) return std::nullopt;

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    double whole = 0.0, fraction = 0.0, scale = 1.0;
    bool anyDigit = false, inFraction = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (inFraction) {
                scale /= 10.0;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    const double value = whole + fraction;
    // Worked example with ',': "  -3,25 " gives whole 3 and fraction 0.2 + 0.05, so -3.25.
    return negative ? -value : value;
}

double roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; do it by hand to be independent of that.
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff < 0.5) return floorValue;
    if (diff > 0.5) return floorValue + 1.0;
    // A tie goes to the even neighbour: -2.5 has floor -3 and fmod(-3, 2) of -1, so it becomes -2,
    // while 3.5 becomes 4.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::optional<std::int32_t> roundToInt32(double value) {
    // NaN must be rejected first: every comparison with it is false, so it would pass the range
    // test and reach the cast.
    if (!std::isfinite(value)) return std::nullopt;
    const double r = roundHalfEven(value);
    // The range test runs on the rounded value, so 2147483647.4 fits while 2147483647.5 rounds to
    // 2147483648 and fails.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::int32_t> toInt32(std::string_view text, char decimalSeparator) {
    const auto v = parseNumber(text, decimalSeparator);
    if (!v) return std::nullopt;
    return roundToInt32(*v);
}

std::optional<std::int16_t> toInt16(std::string_view text, char decimalSeparator) {
    const auto v = toInt32(text, decimalSeparator);
    // Narrowing happens only after the 32-bit read succeeds, so "40000" fails here rather than
    // wrapping.
    if (!v || *v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

std::string formatNumber(double value, char decimalSeparator) {
    // to_chars, unlike printf, ignores the C locale, so the point is always '.'.
    char buffer[512];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string s(buffer, res.ec == std::errc() ? res.ptr : buffer);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    for (char &c : s)
        if (c == '.') c = decimalSeparator;
    // A tiny negative such as -0.0000001 prints as "-0.000000", is cut to "-0", and is shown as
    // "0".
    if (s == "-0") s = "0";
    return s;
}

std::string formatGrouped(std::int64_t value, std::string_view groupSeparator) {
    const bool negative = value < 0;
    // The magnitude is taken unsigned: the most negative value has no
    // positive counterpart of its own type.
    const auto magnitude = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before digit i when the digits left form a multiple of three: "1234567"
        // gets one before i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += groupSeparator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string formatKilobytes(std::int64_t bytes, std::string_view groupSeparator) {
    // 1536 bytes is 1.5 KB, which rounds to 2; 2560 bytes is 2.5 KB, which also rounds to 2.
    return formatGrouped(static_cast<std::int64_t>(roundHalfEven(static_cast<double>(bytes) / 1024.0)), groupSeparator);
}

} // namespace zk
