// Fuzz target for code page 1250 and the number functions: conversions
// agree with plain models written below (the code page inverted by search,
// UTF-8 decoded strictly, numbers read with strtod and rounded by the
// default rounding mode), and what is written reads back.
//
// Input: used whole as bytes, as UTF-8 and as a number text; its first bytes
// also give a code point, a double and a 64-bit whole number.

#include "fuzz_check.h"

#include "core/cp1250.h"
#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace cp = zk::cp1250;

// ---------------------------------------------------------------- code page

// The byte of a code point, found by searching the forward table.
std::optional<unsigned char> modelFromUnicode(char32_t codePoint) {
    for (unsigned b = 0; b < 256; ++b)
        if (cp::toUnicode(static_cast<unsigned char>(b)) == codePoint) return static_cast<unsigned char>(b);
    return std::nullopt;
}

// Strict UTF-8: the shortest form of a code point, no surrogates, nothing
// above U+10FFFF. Nothing when the text is not such UTF-8.
std::optional<std::vector<char32_t>> strictUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t cp, least;
        if (lead < 0x80) { length = 1; cp = lead; least = 0; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1Fu; least = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0Fu; least = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07u; least = 0x10000; }
        else return std::nullopt;
        if (text.size() - i < length) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

void checkCodePage(std::string_view bytes, char32_t codePoint) {
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        ZKFUZZ_REQUIRE(cp::fromUnicode(cp::toUnicode(b)) == b);
    }
    const auto byte = cp::fromUnicode(codePoint);
    ZKFUZZ_REQUIRE(byte == modelFromUnicode(codePoint));
    ZKFUZZ_REQUIRE(cp::fromUnicodeOrQuestion(codePoint) == byte.value_or('?'));

    // Any bytes survive the trip through UTF-8, which is strict UTF-8 of
    // the bytes' code points.
    const std::string utf8 = cp::toUtf8(bytes);
    ZKFUZZ_REQUIRE(cp::fromUtf8(utf8) == bytes);
    const auto codePoints = strictUtf8(utf8);
    ZKFUZZ_REQUIRE(codePoints && codePoints->size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ZKFUZZ_REQUIRE((*codePoints)[i] == cp::toUnicode(static_cast<unsigned char>(bytes[i])));

    // Any text gives at most one byte per input byte; strict UTF-8 gives one
    // byte per code point, "?" for those the code page lacks.
    const std::string converted = cp::fromUtf8(bytes);
    ZKFUZZ_REQUIRE(converted.size() <= bytes.size());
    if (const auto read = strictUtf8(bytes)) {
        std::string expected;
        for (const char32_t c : *read) expected += static_cast<char>(modelFromUnicode(c).value_or('?'));
        ZKFUZZ_REQUIRE(converted == expected);
    }
}

// ---------------------------------------------------------------- numbers

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, a sign, digits with at most one separator (one digit at least),
// blanks; read by strtod once the separator is a point.
std::optional<double> modelParse(std::string_view text, char separator) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::string normal;
    std::size_t k = 0, digits = 0;
    bool point = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) normal += text[k++];
    for (; k < text.size(); ++k) {
        if (isDigit(text[k])) {
            ++digits;
            normal += text[k];
        } else if (text[k] == separator && !point) {
            point = true;
            normal += '.';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return std::strtod(normal.c_str(), nullptr);
}

// The parser adds digit by digit, so long numbers may be a few units in the
// last place off the correctly rounded value.
bool nearlyEqual(double a, double b) {
    if (std::isinf(a) || std::isinf(b)) return a == b || std::fabs(a) > 1e307 || std::fabs(b) > 1e307;
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)) + 1e-300;
}

std::optional<std::int32_t> modelRoundToInt32(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

void checkParsing(std::string_view text, char separator) {
    const auto value = zk::parseNumber(text, separator);
    const auto model = modelParse(text, separator);
    ZKFUZZ_REQUIRE(value.has_value() == model.has_value());
    if (value) ZKFUZZ_REQUIRE(nearlyEqual(*value, *model));

    const auto whole = zk::toInt32(text, separator);
    ZKFUZZ_REQUIRE(whole == (value ? zk::roundToInt32(*value) : std::nullopt));
    const auto small = zk::toInt16(text, separator);
    const bool fitsInt16 = whole && *whole >= std::numeric_limits<std::int16_t>::min() &&
                           *whole <= std::numeric_limits<std::int16_t>::max();
    ZKFUZZ_REQUIRE(small.has_value() == fitsInt16);
    if (small) ZKFUZZ_REQUIRE(*small == *whole);
}

void checkRounding(double value) {
    const double r = zk::roundHalfEven(value);
    if (std::isnan(value))
        ZKFUZZ_REQUIRE(std::isnan(r));
    else
        ZKFUZZ_REQUIRE(r == std::nearbyint(value));
    ZKFUZZ_REQUIRE(zk::roundToInt32(value) == modelRoundToInt32(value));
}

// A number written for a font size reads back within its six decimals.
void checkNumberText(double value, char separator) {
    const std::string text = zk::formatNumber(value, separator);
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return;
    ZKFUZZ_REQUIRE(!text.empty() && text != "-0");
    ZKFUZZ_REQUIRE(text.find(separator == '.' ? ',' : '.') == std::string::npos);
    if (text.find(separator) != std::string::npos) ZKFUZZ_REQUIRE(text.back() != '0' && text.back() != separator);
    const auto back = zk::parseNumber(text, separator);
    ZKFUZZ_REQUIRE(back.has_value());
    ZKFUZZ_REQUIRE(std::fabs(*back - value) <= 5.0000001e-7 + std::fabs(value) * 1e-14);
}

// Digits grouped in threes from the right, the sign in front.
void checkGrouping(std::int64_t value, std::string_view separator) {
    const std::string text = zk::formatGrouped(value, separator);
    std::string_view rest = text;
    std::string digits;
    if (value < 0) {
        ZKFUZZ_REQUIRE(!rest.empty() && rest.front() == '-');
        rest.remove_prefix(1);
        digits = "-";
    }
    std::vector<std::size_t> groups{0};
    while (!rest.empty()) {
        if (rest.substr(0, separator.size()) == separator) {
            groups.push_back(0);
            rest.remove_prefix(separator.size());
        } else {
            ZKFUZZ_REQUIRE(isDigit(rest.front()));
            digits += rest.front();
            ++groups.back();
            rest.remove_prefix(1);
        }
    }
    ZKFUZZ_REQUIRE(digits == std::to_string(value));
    ZKFUZZ_REQUIRE(groups.front() >= 1 && groups.front() <= 3);
    for (std::size_t i = 1; i < groups.size(); ++i) ZKFUZZ_REQUIRE(groups[i] == 3);

    const auto kilobytes = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value) / 1024.0));
    ZKFUZZ_REQUIRE(zk::formatKilobytes(value, separator) == zk::formatGrouped(kilobytes, separator));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::uint8_t head[8] = {};
    std::memcpy(head, data, std::min<std::size_t>(size, sizeof head));

    checkCodePage(bytes, static_cast<char32_t>((head[0] | head[1] << 8 | head[2] << 16) & 0x1FFFFF));

    const char separator = (head[0] & 1) ? ',' : '.';
    checkParsing(bytes.substr(std::min<std::size_t>(size, 1)), separator);

    double value;
    std::memcpy(&value, head, sizeof value);
    checkRounding(value);
    checkNumberText(value, separator);
    // Also a small number with a fraction, where font sizes live.
    checkNumberText(static_cast<double>(static_cast<std::int32_t>(head[1] | head[2] << 8 | head[3] << 16)) / 4096.0,
                    separator);

    std::int64_t whole;
    std::memcpy(&whole, head, sizeof whole);
    static constexpr std::string_view kSeparators[] = {" ", ",", "\xA0", "."};
    checkGrouping(whole, kSeparators[head[7] & 3]);
    return 0;
}
