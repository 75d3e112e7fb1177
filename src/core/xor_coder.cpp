#include "core/xor_coder.h"

#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace zk {
namespace {

CodingResult failAt(CodingFailureKind kind, std::size_t position, double value) {
    return CodingResult{{}, CodingFailure{kind, position, value}};
}

// What one plain byte turns into. The bytes are padded so that the encoder
// can always copy the whole array and move on by `size`.
struct Piece {
    std::array<char, 16> bytes{};
    std::uint8_t size = 0;
};

Piece makePiece(std::int32_t code, unsigned char c, bool enterPlain) {
    Piece p;
    char *o = p.bytes.data();
    const bool lineFeedFirst = enterPlain && c == '\n';
    if (lineFeedFirst) *o++ = '\n';
    *o++ = ' ';
    // 12 characters at most ("-2147483648" and its blank), 13 with the line end.
    o = std::to_chars(o, p.bytes.data() + p.bytes.size(), code ^ static_cast<std::int32_t>(c)).ptr;
    if (enterPlain && c == '\r') *o++ = '\r';
    p.size = static_cast<std::uint8_t>(o - p.bytes.data());
    return p;
}

constexpr std::array<bool, 256> kSeparator = [] {
    std::array<bool, 256> t{};
    for (const char c : {' ', '\t', ',', '\r', '\n'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of an item that does not look like a plain whole number: a
// decimal fraction, an exponent, or anything else (0).
double readUnusualItem(std::string_view item) {
    std::size_t k = 0;
    const std::size_t n = item.size();
    if (item[k] == '+' || item[k] == '-') ++k;
    const std::size_t mantissaStart = k;
    while (k < n && isDigit(item[k])) ++k;
    const std::size_t intEnd = k;
    std::size_t fracStart = k, fracEnd = k;
    if (k < n && item[k] == '.') {
        fracStart = ++k;
        while (k < n && isDigit(item[k])) ++k;
        fracEnd = k;
    }
    if (intEnd == mantissaStart && fracEnd == fracStart) return 0.0; // no digit at all
    long exponent = 0;
    if (k < n && (item[k] == 'e' || item[k] == 'E')) {
        ++k;
        bool negativeExponent = false;
        if (k < n && (item[k] == '+' || item[k] == '-')) negativeExponent = item[k++] == '-';
        if (k == n || !isDigit(item[k])) return 0.0;
        for (; k < n && isDigit(item[k]); ++k) exponent = std::min(exponent * 10 + (item[k] - '0'), 1000000L);
        if (negativeExponent) exponent = -exponent;
    }
    if (k != n) return 0.0;

    // The item is a number as a whole. from_chars reads a leading minus but
    // no plus.
    const char *first = item.data() + (item[0] == '+' ? 1 : 0);
    double value = 0.0;
    if (std::from_chars(first, item.data() + n, value).ec != std::errc::result_out_of_range) return value;

    // Too large or too small for a double: tell which by the decimal
    // magnitude of the mantissa's first significant digit.
    std::size_t s = mantissaStart;
    while (s < intEnd && item[s] == '0') ++s;
    long magnitude;
    if (s < intEnd) {
        magnitude = static_cast<long>(intEnd - s) + exponent;
    } else {
        std::size_t f = fracStart;
        while (f < fracEnd && item[f] == '0') ++f;
        if (f == fracEnd) return 0.0;
        magnitude = exponent - static_cast<long>(f - fracStart);
    }
    if (magnitude <= 0) return 0.0;
    return item[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// One item read: its value, and the whole number it rounds to when that fits
// 32 bits.
struct Item {
    double value;
    std::optional<std::int32_t> number;
};

// Anything that is not a number reads as 0.
inline Item readItem(std::string_view item) {
    // The common case, written by the encoder: an optional minus and a few digits.
    std::size_t k = item[0] == '-' || item[0] == '+' ? 1 : 0;
    const std::size_t digits = item.size() - k;
    if (digits >= 1 && digits <= 9) {
        std::int32_t v = 0;
        for (; k < item.size() && isDigit(item[k]); ++k) v = v * 10 + (item[k] - '0');
        if (k == item.size()) {
            if (item[0] == '-') v = -v;
            return {static_cast<double>(v), v};
        }
    }
    const double value = readUnusualItem(item);
    return {value, roundToInt32(value)};
}

} // namespace

CodingResult xorEncode(std::string_view plain, double code, bool enterPlain, const ProgressFn &progress) {
    const auto whole = roundToInt32(code);
    if (!whole) return failAt(CodingFailureKind::NumberOverflow, 0, code);

    std::array<Piece, 256> pieces;
    std::size_t widest = 0;
    for (std::size_t c = 0; c < pieces.size(); ++c) {
        pieces[c] = makePiece(*whole, static_cast<unsigned char>(c), enterPlain);
        widest = std::max<std::size_t>(widest, pieces[c].size);
    }

    const std::size_t n = plain.size();
    const auto *in = reinterpret_cast<const unsigned char *>(plain.data());
    // Room for the widest piece at every character, and for copying a whole
    // padded piece at the last one.
    std::string out(n * widest + sizeof(Piece::bytes), '\0');
    char *o = out.data();

    std::size_t i = 0;
    for (;;) {
        const std::size_t end = std::min(n, i + kProgressInterval);
        for (; i < end; ++i) {
            const Piece &p = pieces[in[i]];
            std::memcpy(o, p.bytes.data(), sizeof p.bytes);
            o += p.size;
        }
        if (progress) progress(i);
        if (i == n) break;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return CodingResult{std::move(out), std::nullopt};
}

CodingResult xorDecode(std::string_view source, double code, const ProgressFn &progress) {
    const auto whole = roundToInt32(code);
    if (!whole) return failAt(CodingFailureKind::NumberOverflow, 0, code);

    const std::size_t n = source.size();
    const auto *in = reinterpret_cast<const unsigned char *>(source.data());
    std::string out;
    out.reserve(n / 2 + 1); // every item but the last needs a separator after it

    std::size_t i = 0;
    std::size_t nextReport = kProgressInterval;
    std::optional<std::size_t> reported;
    for (;;) {
        while (i < n && kSeparator[in[i]]) ++i;
        if (i == n) break;
        const std::size_t start = i;
        while (i < n && !kSeparator[in[i]]) ++i;

        const auto [value, number] = readItem(source.substr(start, i - start));
        if (!number) return failAt(CodingFailureKind::NumberOverflow, start, value);
        if (*number == 0 && out.empty()) return failAt(CodingFailureKind::NotXorCoded, start, value);
        const std::int32_t c = *whole ^ *number;
        if (c < 0 || c > 255) return failAt(CodingFailureKind::CannotDecode, start, c);
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));

        if (progress && i >= nextReport) {
            progress(i);
            reported = i;
            nextReport = i + kProgressInterval;
        }
    }
    if (progress && reported != n) progress(n);
    return CodingResult{std::move(out), std::nullopt};
}

} // namespace zk
