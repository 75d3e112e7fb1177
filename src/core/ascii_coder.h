#pragma once
// The ASCII shift code: every character's code moves by the code number.
//
// The code is the number the user typed (zk::parseNumber of typedCode); it
// may have a fraction, and every shifted code is rounded on its own, halves to
// the even neighbour (code 2.5 moves 'A' (65) to 68 but 'B' (66) to 68 too).

#include "core/coding_types.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zk {

struct AsciiEncodeOptions {
    // A CR LF pair is copied unchanged, so the coded text keeps the plain
    // text's lines; a lone CR or LF is coded like any other character, as
    // only a pair is a line end to the decoder.
    bool enterPlain = false;
    // A shifted code 26 is written as kEofTriple instead of the character 26.
    bool eofProtection = false;
    // Every "<nekodovat>" marker, opening and closing alike, is written as
    // "<nedekodovat>", so the fenced section also survives decoding.
    bool autoNedekodovat = false;
};

// Encodes plain text. Left to right: "<nekodovat>" toggles a fenced section
// and is dropped (or becomes "<nedekodovat>" with autoNedekodovat); with
// enterPlain a CR LF pair is copied; inside a fenced section every character is
// copied; any other character becomes roundHalfEven(code + byte), which must
// be 1..255, else the run fails with CannotEncode at that character.
CodingResult asciiEncode(std::string_view plain, double code, const AsciiEncodeOptions &options,
                         const ProgressFn &progress = {});

// Decodes a whole coded text ("Dekódovať" when the text was encoded as a
// whole). Left to right:
// - "<nedekodovat>" toggles a fenced section and is dropped (inside or out);
// - a CR followed by LF, or an LF preceded by CR, is copied (inside or out);
// - inside a fenced section every other character is copied;
// - outside: kEofTriple becomes roundHalfEven(26 - code); "(" + codeText + ")"
//   (the code exactly as the user typed it, blanks and sign included) is
//   copied unchanged; any other character becomes roundHalfEven(byte - code).
// A resulting code outside 0..255 fails with CannotDecode at that character
// (at the "(" of a triple). 0 is a valid result here.
CodingResult asciiDecodeFull(std::string_view coded, double code, std::string_view codeText,
                             const ProgressFn &progress = {});

// Decodes text that was coded while it was typed: CR and LF are copied, every
// other character becomes roundHalfEven(byte - code); no fences, triples or
// code markers. A result outside 0..255 fails with CannotDecode.
CodingResult asciiDecodeSimple(std::string_view coded, double code, const ProgressFn &progress = {});

// Codes one typed character while typing: roundHalfEven(byte + code), or
// nothing when that is outside 0..255. Unlike asciiEncode, 0 is accepted.
std::optional<unsigned char> asciiCodeTypedChar(unsigned char plain, double code);

// Where the first "<nekodovat>" of the text begins, or the start of one that
// the text's end cuts off ("<", "<ne" ...); text.size() when there is none.
std::size_t findNekodovatMarker(std::string_view text);

namespace detail {
// For the tests: the ways this processor can run the coders' block paths
// ("bytes", then vector instructions, widest last; the widest is used), and
// the choice of one for every coder from now on.
std::vector<std::string_view> asciiBlockKernels();
void useAsciiBlockKernel(std::string_view name);
} // namespace detail

} // namespace zk
