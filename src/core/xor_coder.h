#pragma once
// The Xor code: every character is written as the decimal value of its code
// combined with the code number by exclusive or, as 32-bit signed integers.
//
// The code is the number the user typed (zk::parseNumber of typedCode),
// rounded to a whole number, halves to even, once for the whole run. The
// window keeps it within -500..500 for encoding; a code that does not fit a
// 32-bit signed integer fails with NumberOverflow at position 0.

#include "core/coding_types.h"

#include <string_view>

namespace zk {

// Encodes plain text: for each byte c a blank and the decimal of (code ^ c)
// ("AB" with code 1 gives " 64 67"; a negative code gives negative numbers).
// With enterPlain a CR becomes " " + x + CR and an LF becomes LF + " " + x, so
// the coded text keeps the plain text's lines. Fences and EOF protection do
// not apply. A code within -500..500 costs two to six characters per plain
// character; the caller checks the text box limit.
CodingResult xorEncode(std::string_view plain, double code, bool enterPlain, const ProgressFn &progress = {});

// Decodes a number source (the whole contents of a coded file, as bytes).
//
// The source is a sequence of items separated by blanks, tabs, commas, CRs
// and LFs. Runs of separators count as one: empty items (two commas in a row,
// a leading or trailing comma) are not read at all, so a source that is empty
// or holds only separators decodes to the empty text.
//
// An item is a number when it is, as a whole, an optional sign, digits with
// at most one '.' as decimal point (at least one digit), and an optional
// exponent (e or E, an optional sign, digits). It is rounded to a whole
// number, halves to even. Any other item ("abc", "12x", "1,5" reads as the
// items 1 and 5) reads as 0.
//
// Failures, at the first byte of the item:
// - the first number read is 0: NotXorCoded;
// - a number that does not fit a 32-bit signed integer: NumberOverflow;
// - (code ^ number) outside 0..255: CannotDecode (value: that result).
//
// Progress positions count bytes of the source and are reported at item ends.
CodingResult xorDecode(std::string_view source, double code, const ProgressFn &progress = {});

} // namespace zk
