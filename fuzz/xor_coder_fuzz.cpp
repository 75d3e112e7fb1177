// Fuzz target for the Xor code: encoding and decoding agree with a plain
// model written below, decoding undoes encoding (with or without the Enter
// option) unless the first number comes out 0, and every run keeps the
// progress callback's contract.
//
// Input: flags, two bytes for the code, then the text (plain text for
// encoding, a number source for decoding).

#include "fuzz_check.h"

#include "core/coding_types.h"
#include "core/xor_coder.h"
#include "core/stream_coders.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using zk::CodingFailureKind;
using zk::CodingResult;

// ---------------------------------------------------------------- model

CodingResult failure(CodingFailureKind kind, std::size_t position, double value) {
    return CodingResult{{}, zk::CodingFailure{kind, position, value}};
}

// The code as a 32-bit whole number, halves to even; nothing when it does not fit.
std::optional<std::int32_t> wholeCode(double code) {
    const double r = std::nearbyint(code);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

CodingResult modelEncode(std::string_view plain, double code, bool enterPlain) {
    const auto k = wholeCode(code);
    if (!k) return failure(CodingFailureKind::NumberOverflow, 0, code);
    std::string out;
    for (const char ch : plain) {
        const std::string number = std::to_string(*k ^ static_cast<std::int32_t>(static_cast<unsigned char>(ch)));
        if (enterPlain && ch == '\r')
            out += " " + number + "\r";
        else if (enterPlain && ch == '\n')
            out += "\n " + number;
        else
            out += " " + number;
    }
    return CodingResult{out, std::nullopt};
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An item is a number as a whole: sign, digits with at most one point (one
// digit at least), then perhaps an exponent with its own sign and digits.
bool isNumber(std::string_view item) {
    std::size_t k = 0, digits = 0;
    if (k < item.size() && (item[k] == '+' || item[k] == '-')) ++k;
    for (; k < item.size() && isDigit(item[k]); ++k) ++digits;
    if (k < item.size() && item[k] == '.')
        for (++k; k < item.size() && isDigit(item[k]); ++k) ++digits;
    if (digits == 0) return false;
    if (k < item.size() && (item[k] == 'e' || item[k] == 'E')) {
        ++k;
        if (k < item.size() && (item[k] == '+' || item[k] == '-')) ++k;
        if (k == item.size() || !isDigit(item[k])) return false;
        while (k < item.size() && isDigit(item[k])) ++k;
    }
    return k == item.size();
}

// The value of an item; strtod reads the decimal forms isNumber accepts and
// gives infinity for what is too large for a double.
double itemValue(std::string_view item) {
    if (!isNumber(item)) return 0.0;
    const std::string copy(item);
    return std::strtod(copy.c_str(), nullptr);
}

CodingResult modelDecode(std::string_view source, double code) {
    const auto k = wholeCode(code);
    if (!k) return failure(CodingFailureKind::NumberOverflow, 0, code);
    std::string out;
    std::size_t p = 0;
    while (true) {
        while (p < source.size() && isSeparator(source[p])) ++p;
        if (p == source.size()) break;
        const std::size_t start = p;
        while (p < source.size() && !isSeparator(source[p])) ++p;
        const double value = itemValue(source.substr(start, p - start));
        const auto number = wholeCode(value);
        if (!number) return failure(CodingFailureKind::NumberOverflow, start, value);
        if (*number == 0 && out.empty()) return failure(CodingFailureKind::NotXorCoded, start, value);
        const std::int32_t c = *k ^ *number;
        if (c < 0 || c > 255) return failure(CodingFailureKind::CannotDecode, start, c);
        out += static_cast<char>(static_cast<unsigned char>(c));
    }
    return CodingResult{out, std::nullopt};
}

// The decoder and the model agree. The value that a refused first item
// read as may differ below one half (a subnormal number, read as 0 by one
// side): both round to 0.
bool sameDecoding(const CodingResult &a, const CodingResult &b) {
    if (a.ok() || b.ok() || a.failure->kind != CodingFailureKind::NotXorCoded) return zkfuzz::sameOutcome(a, b);
    return b.failure->kind == CodingFailureKind::NotXorCoded && a.failure->position == b.failure->position &&
           std::fabs(a.failure->value) <= 0.5 && std::fabs(b.failure->value) <= 0.5;
}

// ---------------------------------------------------------------- checks

void checkEncoding(std::string_view plain, double code, bool enterPlain, std::uint32_t seed) {
    const CodingResult coded = zkfuzz::runWithProgress(
        plain.size(), [&](const zk::ProgressFn &p) { return zk::xorEncode(plain, code, enterPlain, p); });
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(coded, zk::xorEncode(plain, code, enterPlain)));
    ZKFUZZ_REQUIRE(
        zkfuzz::sameOutcome(coded, zkfuzz::streamedInPieces(*zk::makeXorEncodeStream(code, enterPlain), plain, seed)));
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(coded, modelEncode(plain, code, enterPlain)));
    if (!wholeCode(code)) {
        ZKFUZZ_REQUIRE(!coded.ok() && coded.failure->kind == CodingFailureKind::NumberOverflow);
        return;
    }
    ZKFUZZ_REQUIRE(coded.ok());

    const CodingResult decoded = zkfuzz::runWithProgress(
        coded.text.size(), [&](const zk::ProgressFn &p) { return zk::xorDecode(coded.text, code, p); });
    // The one text that does not come back: its first number is 0, which
    // marks a source that the encoder did not write.
    const std::int32_t k = *wholeCode(code);
    if (!plain.empty() && (k ^ static_cast<unsigned char>(plain.front())) == 0) {
        ZKFUZZ_REQUIRE(!decoded.ok() && decoded.failure->kind == CodingFailureKind::NotXorCoded);
        return;
    }
    ZKFUZZ_REQUIRE(decoded.ok());
    ZKFUZZ_REQUIRE(decoded.text == plain);
    // The coded form is what the decoder's block path is made for.
    ZKFUZZ_REQUIRE(
        zkfuzz::sameOutcome(decoded, zkfuzz::streamedInPieces(*zk::makeXorDecodeStream(code), coded.text, seed)));
}

void checkDecoding(std::string_view source, double code, std::uint32_t seed) {
    const CodingResult decoded =
        zkfuzz::runWithProgress(source.size(), [&](const zk::ProgressFn &p) { return zk::xorDecode(source, code, p); });
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(decoded, zk::xorDecode(source, code)));
    ZKFUZZ_REQUIRE(
        zkfuzz::sameOutcome(decoded, zkfuzz::streamedInPieces(*zk::makeXorDecodeStream(code), source, seed)));
    ZKFUZZ_REQUIRE(sameDecoding(decoded, modelDecode(source, code)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zkfuzz::Input input(data, size);
    if (!input.has(3)) return 0;
    const std::uint8_t flags = input.byte();
    // The window's range, -500..500, with a half step now and then to meet
    // the rounding of the code.
    double code = static_cast<int>(input.word() % 1001) - 500 + ((flags & 2) ? 0.5 : 0.0);
    // Now and then a code far out of range, which must fail without a crash.
    if (flags & 8) code *= 1e7;
    const bool enterPlain = (flags & 1) != 0;
    const std::string text = (flags & 4) ? zkfuzz::spanningIntervals(input.rest()) : std::string(input.rest());

    // The piece sizes of the streaming coders come from the option bytes.
    const auto seed = static_cast<std::uint32_t>(flags) << 24 | static_cast<std::uint32_t>(text.size());
    checkEncoding(text, code, enterPlain, seed);
    checkDecoding(text, code, seed);
    return 0;
}
