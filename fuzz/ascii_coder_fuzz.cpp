// Fuzz target for the ASCII shift code: whole-text encoding, both decoding
// passes and the typed-character coding agree with a plain model written
// below, decoding undoes encoding wherever the code promises it, and every
// run keeps the progress callback's contract.
//
// Input: flags, code-text style, two bytes for the code, then the text.

#include "fuzz_check.h"

#include "core/ascii_coder.h"
#include "core/stream_coders.h"
#include "core/coding_types.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using zk::CodingFailureKind;
using zk::CodingResult;

// ---------------------------------------------------------------- model
// Character by character, as the coder is described in its header; the
// default rounding mode rounds halves to even.

double rounded(double value) { return std::nearbyint(value); }

CodingResult failure(CodingFailureKind kind, std::size_t position, double value) {
    return CodingResult{{}, zk::CodingFailure{kind, position, value}};
}

bool startsAt(std::string_view text, std::size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

struct ModelEncoding {
    CodingResult result;
    std::size_t triples = 0; // EOF triples written
};

ModelEncoding modelEncode(std::string_view plain, double code, const zk::AsciiEncodeOptions &options) {
    ModelEncoding m;
    std::string out;
    bool fenced = false;
    for (std::size_t p = 0; p < plain.size();) {
        if (startsAt(plain, p, zk::kNekodovatMarker)) {
            fenced = !fenced;
            if (options.autoNedekodovat) out += zk::kNedekodovatMarker;
            p += zk::kNekodovatMarker.size();
            continue;
        }
        const auto ch = static_cast<unsigned char>(plain[p]);
        // The Enter option copies a CR LF pair; a lone CR or LF is coded.
        const bool pair = (ch == '\r' && p + 1 < plain.size() && plain[p + 1] == '\n') ||
                          (ch == '\n' && p > 0 && plain[p - 1] == '\r');
        if (fenced || (options.enterPlain && pair)) {
            out += static_cast<char>(ch);
        } else {
            const double s = rounded(code + ch);
            if (s < 1 || s > 255) {
                m.result = failure(CodingFailureKind::CannotEncode, p, s);
                return m;
            }
            if (s == zk::kEofCode && options.eofProtection) {
                out += zk::kEofTriple;
                ++m.triples;
            } else {
                out += static_cast<char>(static_cast<unsigned char>(s));
            }
        }
        ++p;
    }
    m.result.text = std::move(out);
    return m;
}

CodingResult modelDecodeFull(std::string_view coded, double code, std::string_view codeText) {
    std::string marker = "(";
    marker += codeText;
    marker += ')';
    std::string out;
    bool fenced = false;
    const std::size_t n = coded.size();
    for (std::size_t p = 0; p < n;) {
        if (startsAt(coded, p, zk::kNedekodovatMarker)) {
            fenced = !fenced;
            p += zk::kNedekodovatMarker.size();
            continue;
        }
        const auto ch = static_cast<unsigned char>(coded[p]);
        const bool pairedLineEnd =
            (ch == '\r' && p + 1 < n && coded[p + 1] == '\n') || (ch == '\n' && p > 0 && coded[p - 1] == '\r');
        if (fenced || pairedLineEnd) {
            out += static_cast<char>(ch);
            ++p;
            continue;
        }
        if (startsAt(coded, p, zk::kEofTriple)) {
            const double s = rounded(zk::kEofCode - code);
            if (s < 0 || s > 255) return failure(CodingFailureKind::CannotDecode, p, s);
            out += static_cast<char>(static_cast<unsigned char>(s));
            p += zk::kEofTriple.size();
            continue;
        }
        if (startsAt(coded, p, marker)) {
            out += marker;
            p += marker.size();
            continue;
        }
        const double s = rounded(ch - code);
        if (s < 0 || s > 255) return failure(CodingFailureKind::CannotDecode, p, s);
        out += static_cast<char>(static_cast<unsigned char>(s));
        ++p;
    }
    return CodingResult{out, std::nullopt};
}

CodingResult modelDecodeSimple(std::string_view coded, double code) {
    std::string out;
    for (std::size_t p = 0; p < coded.size(); ++p) {
        const auto ch = static_cast<unsigned char>(coded[p]);
        if (ch == '\r' || ch == '\n') {
            out += static_cast<char>(ch);
            continue;
        }
        const double s = rounded(ch - code);
        if (s < 0 || s > 255) return failure(CodingFailureKind::CannotDecode, p, s);
        out += static_cast<char>(static_cast<unsigned char>(s));
    }
    return CodingResult{out, std::nullopt};
}

std::optional<unsigned char> modelTypedChar(unsigned char plain, double code) {
    const double s = rounded(plain + code);
    if (s < 0 || s > 255) return std::nullopt;
    return static_cast<unsigned char>(s);
}

// ---------------------------------------------------------------- input

// The code in the window's range (-255..255) plus a quarter step, and the
// text the user might have typed for it.
struct Code {
    double value = 0;
    std::string text;
    bool whole = true;
};

Code readCode(std::uint8_t flags, std::uint8_t style, std::uint16_t word) {
    static constexpr double kFractions[] = {0.0, 0.25, 0.5, 0.75};
    static constexpr const char *kFractionDigits[] = {"", "25", "5", "75"};
    const int wholePart = static_cast<int>(word % 511) - 255;
    const unsigned fraction = (flags >> 4) & 3u;
    const bool fractionDown = (flags & 0x40) != 0;
    Code c;
    c.value = wholePart + (fractionDown ? -kFractions[fraction] : kFractions[fraction]);
    c.whole = fraction == 0;

    const double magnitude = std::fabs(c.value);
    std::string digits = std::to_string(static_cast<int>(magnitude));
    if (fraction != 0) {
        // The fraction of the magnitude: 0.25 below a whole number reads .75.
        const double rest = magnitude - std::floor(magnitude);
        const unsigned shown = rest == 0.25 ? 1 : rest == 0.5 ? 2 : 3;
        digits += (style & 4) ? ',' : '.';
        digits += kFractionDigits[shown];
    }
    const char *sign = c.value < 0 ? "-" : (style & 3) == 1 ? "+" : "";
    c.text = sign + digits;
    if ((style & 3) == 2) c.text = " " + c.text;
    if ((style & 3) == 3) c.text += " ";
    return c;
}

// ---------------------------------------------------------------- checks

std::string withoutMarkers(std::string_view text) {
    std::string out;
    for (std::size_t p = 0; p < text.size();) {
        if (startsAt(text, p, zk::kNekodovatMarker)) {
            p += zk::kNekodovatMarker.size();
        } else {
            out += text[p++];
        }
    }
    return out;
}

// Decoding gives the plain text back when the coded text holds no sequence
// the decoder recognises other than those the encoder wrote: the fences it
// wrote, the EOF triples it wrote, no code marker, and line-end pairs only
// where the plain text had them and the encoder copied them. Then the plain
// text comes back without its "<nekodovat>" markers.
bool roundTripPromised(std::string_view plain, const ModelEncoding &encoded, const Code &code,
                       const zk::AsciiEncodeOptions &options) {
    const std::string &coded = encoded.result.text;
    const std::size_t fences = zkfuzz::countOf(plain, zk::kNekodovatMarker);
    if (!code.whole) return false;
    if (fences > 0 && !options.autoNedekodovat) return false; // fenced text is shifted back
    if (zkfuzz::countOf(coded, zk::kNedekodovatMarker) != (options.autoNedekodovat ? fences : 0)) return false;
    if (zkfuzz::countOf(coded, zk::kEofTriple) != encoded.triples) return false;
    if (coded.find("(" + code.text + ")") != std::string::npos) return false;
    // The pairs the encoder copied are in the coded text; one more is made
    // by chance, and decoding copies it.
    if (options.enterPlain) return zkfuzz::countOf(coded, "\r\n") == zkfuzz::countOf(plain, "\r\n");
    return coded.find("\r\n") == std::string::npos;
}

void checkEncoding(std::string_view plain, const Code &code, const zk::AsciiEncodeOptions &options,
                   std::uint32_t seed) {
    const CodingResult result = zkfuzz::runWithProgress(
        plain.size(), [&](const zk::ProgressFn &p) { return zk::asciiEncode(plain, code.value, options, p); });
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(result, zk::asciiEncode(plain, code.value, options)));
    ZKFUZZ_REQUIRE(
        zkfuzz::sameOutcome(result, zkfuzz::streamedInPieces(*zk::makeAsciiEncodeStream(code.value, options), plain, seed)));
    const ModelEncoding model = modelEncode(plain, code.value, options);
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(result, model.result));
    if (!result.ok() || !roundTripPromised(plain, model, code, options)) return;

    const CodingResult decoded = zkfuzz::runWithProgress(result.text.size(), [&](const zk::ProgressFn &p) {
        return zk::asciiDecodeFull(result.text, code.value, code.text, p);
    });
    ZKFUZZ_REQUIRE(decoded.ok());
    ZKFUZZ_REQUIRE(decoded.text == withoutMarkers(plain));
}

void checkDecoding(std::string_view coded, const Code &code, std::uint32_t seed) {
    const CodingResult full = zkfuzz::runWithProgress(coded.size(), [&](const zk::ProgressFn &p) {
        return zk::asciiDecodeFull(coded, code.value, code.text, p);
    });
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(full, zk::asciiDecodeFull(coded, code.value, code.text)));
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(
        full, zkfuzz::streamedInPieces(*zk::makeAsciiDecodeFullStream(code.value, code.text), coded, seed)));
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(full, modelDecodeFull(coded, code.value, code.text)));

    const CodingResult simple = zkfuzz::runWithProgress(
        coded.size(), [&](const zk::ProgressFn &p) { return zk::asciiDecodeSimple(coded, code.value, p); });
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(simple, zk::asciiDecodeSimple(coded, code.value)));
    ZKFUZZ_REQUIRE(
        zkfuzz::sameOutcome(simple, zkfuzz::streamedInPieces(*zk::makeAsciiDecodeSimpleStream(code.value), coded, seed)));
    ZKFUZZ_REQUIRE(zkfuzz::sameOutcome(simple, modelDecodeSimple(coded, code.value)));
}

// Coding while typing, then decoding the whole text with the simple pass,
// gives the typed text back when nothing typed was a line end or became one.
void checkTyping(std::string_view typed, const Code &code) {
    std::string coded;
    bool allCoded = true;
    for (const char ch : typed) {
        const auto byte = static_cast<unsigned char>(ch);
        const auto c = zk::asciiCodeTypedChar(byte, code.value);
        ZKFUZZ_REQUIRE(c == modelTypedChar(byte, code.value));
        if (c) coded += static_cast<char>(*c);
        allCoded = allCoded && c.has_value();
    }
    const bool lineEnds = typed.find_first_of("\r\n") != std::string_view::npos ||
                          coded.find_first_of("\r\n") != std::string::npos;
    if (!code.whole || !allCoded || lineEnds) return;
    const CodingResult decoded = zk::asciiDecodeSimple(coded, code.value);
    ZKFUZZ_REQUIRE(decoded.ok());
    ZKFUZZ_REQUIRE(decoded.text == typed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zkfuzz::Input input(data, size);
    if (!input.has(4)) return 0;
    const std::uint8_t flags = input.byte();
    const std::uint8_t style = input.byte();
    const Code code = readCode(flags, style, input.word());
    const zk::AsciiEncodeOptions options{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
    const std::string text = (flags & 8) ? zkfuzz::spanningIntervals(input.rest()) : std::string(input.rest());

    // The piece sizes of the streaming coders come from the option bytes.
    const auto seed = static_cast<std::uint32_t>(flags) << 24 | static_cast<std::uint32_t>(style) << 16 |
                      static_cast<std::uint32_t>(text.size());
    checkEncoding(text, code, options, seed);
    checkDecoding(text, code, seed);
    checkTyping(text, code);
    return 0;
}
