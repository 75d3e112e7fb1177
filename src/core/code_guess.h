#pragma once
// Finding a forgotten code: every code of the method decodes the coded text
// as decoding would (the real decoders: fences, EOF triples, code markers,
// the Xor number reader), the results decoding refuses drop out, and the rest
// are ranked by how much they read like Slovak (core/language_model.h).
//
// The code marker "(" + code + ")" is looked for with the code written
// plainly ("7", "-7"), as someone who typed the code that way would have it.
//
// Texts are code page 1250 bytes.

#include "core/roundtrip_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// How sure the search is of a code, said in words, not as a score.
enum class GuessCertainty { Sure, Likely, Unsure };

// "isté", "pravdepodobné", "neisté" (code page 1250).
std::string certaintyWord(GuessCertainty certainty);

struct GuessOptions {
    CodingMethod method = CodingMethod::Ascii;
    // ASCII: the text was coded while typing, so decoding takes the simple
    // pass (no fences, triples or code markers).
    bool simplePass = false;
    // How many codes to give at most.
    std::size_t count = 5;
    // The text is all of the input; false when it is the beginning of a
    // longer one, whose last sequence may be cut off (it is not decoded).
    bool complete = true;
};

struct GuessedCode {
    int code = 0;
    // The code as written for decoding, and in its code marker.
    std::string codeText;
    GuessCertainty certainty = GuessCertainty::Unsure;
    // The decoded text (of the text searched).
    std::string text;
    // The model's cost of the text, in bits a character.
    double bitsPerCharacter = 0.0;
};

// The codes that decode the text, best first, at most options.count of them;
// none when decoding refuses every code (or the text is empty).
std::vector<GuessedCode> guessCodes(std::string_view coded, const GuessOptions &options);

// The first line of a decoded text, for a list: up to the first CR or LF, at
// most `limit` characters (then "…"), control characters shown as blanks.
std::string firstLine(std::string_view text, std::size_t limit = 60);

// The plain search that general tools offer, for comparison: every code,
// ranked by the share of letters and blanks in its result. Codes only.
std::vector<int> rankByLetterShare(std::string_view coded, const GuessOptions &options);

} // namespace zk
