#pragma once
// What the two coders (ASCII shift and Xor) have in common: the sequences that
// coded text may hold, the result of a coding run and the progress callback.
//
// Texts are code page 1250 bytes, one byte per character; positions are 0-based
// byte offsets into the input of the run unless said otherwise.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

// Fences a plain section against encoding; never copied into the coded text.
inline constexpr std::string_view kNekodovatMarker = "<nekodovat>";
// Fences a coded section against decoding; never copied into the plain text.
inline constexpr std::string_view kNedekodovatMarker = "<nedekodovat>";
// Stands in coded text for a shifted character 26, which many programs take
// for the end of a file.
inline constexpr std::string_view kEofTriple = "(\x1B)";
// The coded character that EOF protection replaces with kEofTriple.
inline constexpr unsigned char kEofCode = 26;

// The codes the user may give: the ASCII shift moves by -255..255 (0 would
// leave the text as it is), the Xor code is -500..500 (0 allowed). The typed
// value is checked before any rounding.
inline constexpr bool isValidAsciiCode(double code) { return code != 0.0 && code >= -255.0 && code <= 255.0; }
inline constexpr bool isValidXorCode(double code) { return code >= -500.0 && code <= 500.0; }

enum class CodingFailureKind {
    // ASCII encoding: a shifted code below 1 or above 255.
    CannotEncode,
    // Decoding: a resulting code outside 0..255.
    CannotDecode,
    // Xor decoding: the first number of the source is 0, so the source was
    // not written by the Xor encoder.
    NotXorCoded,
    // Xor coding: a number (a read item or the code itself) that does not fit
    // a 32-bit signed integer after rounding. The window reports it with the
    // same message as NotXorCoded.
    NumberOverflow,
};

struct CodingFailure {
    CodingFailureKind kind;
    // Where it happened, 0-based in the input of the run: the character that
    // could not be coded, the "(" of an EOF triple that could not be decoded,
    // or the first byte of the offending number item of an Xor source. A code
    // that does not fit 32 bits is reported at position 0.
    std::size_t position = 0;
    // The value that was refused: the out-of-range code for CannotEncode and
    // CannotDecode, the number read for NotXorCoded and NumberOverflow (the
    // code itself when the code does not fit).
    double value = 0.0;
};

// The outcome of one coding run: the whole result text, or the first failure.
// On failure `text` is empty; the run stops at the first failure.
struct CodingResult {
    std::string text;
    std::optional<CodingFailure> failure;

    bool ok() const noexcept { return !failure.has_value(); }
};

// Progress of a run. The coder calls it with the 1-based position reached in
// its input (the count of input bytes consumed; after a marker, a triple or a
// code marker that is the position of its last character), so positions grow
// strictly and never exceed the input length.
//
// Contract:
// - it is called about every kProgressInterval input bytes, never per
//   character, so it may do real work such as repainting a progress bar;
// - on success the last call passes exactly the input length (one call with 0
//   for an empty input);
// - on failure the calls made before it pass at most the failure's 0-based
//   position (only bytes handled in full are counted), and no final call is
//   made;
// - an empty ProgressFn is never called.
using ProgressFn = std::function<void(std::size_t position)>;

inline constexpr std::size_t kProgressInterval = 4096;

} // namespace zk
