#pragma once
// Reading numbers the way the program reads what the user types and what the
// settings store holds: the system's decimal separator, blanks around the
// number and a leading sign allowed, whole numbers rounded halves to even.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

// A number in the given decimal separator's format: optional blanks, an
// optional sign, digits with at most one decimal separator (at least one
// digit in all), optional blanks. Anything else is not a number.
std::optional<double> parseNumber(std::string_view text, char decimalSeparator);

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// Reads and rounds; fails when the text is not a number or the rounded value
// does not fit the type.
std::optional<std::int16_t> toInt16(std::string_view text, char decimalSeparator);
std::optional<std::int32_t> toInt32(std::string_view text, char decimalSeparator);

// Rounds a value to a 32-bit whole number; nothing on overflow.
std::optional<std::int32_t> roundToInt32(double value);

// A number written with the given decimal separator, as short as it stays exact
// enough for a font size (8.25, 10, 9.75).
std::string formatNumber(double value, char decimalSeparator);

// Sizes shown to the user: kilobytes of 1024 bytes rounded halves to even, or
// a plain count, grouped in threes ("#,##0") with the given separator.
std::string formatGrouped(std::int64_t value, std::string_view groupSeparator);
std::string formatKilobytes(std::int64_t bytes, std::string_view groupSeparator);

} // namespace zk
