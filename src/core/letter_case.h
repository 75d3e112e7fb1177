#pragma once
// Letter case of code page 1250 (mnuP, mnuVyb, mnuVyb2 and the find window's
// case-insensitive search).
//
// Every letter of the code page that has a partner of the other case in the
// code page changes: a/A ... z/Z and the 40 accented pairs (á/Á, ä/Ä, č/Č,
// ľ/Ľ, ô/Ô, š/Š, ž/Ž, ł/Ł, ő/Ő, ţ/Ţ ...). The pairs follow Unicode's case
// mapping of the code page's characters. Letters without a one-byte partner
// (ß, µ) and every other byte stay as they are. Texts are code page 1250 bytes.

#include "core/text_edit.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// The capital of each byte, and the small letter of each byte.
const ByteMap &upperCaseTable() noexcept;
const ByteMap &lowerCaseTable() noexcept;

inline unsigned char toUpperByte(unsigned char byte) noexcept { return upperCaseTable()[byte]; }
inline unsigned char toLowerByte(unsigned char byte) noexcept { return lowerCaseTable()[byte]; }

// The whole text in capitals or in small letters (mnuP).
std::string toUpperCase(std::string_view text);
std::string toLowerCase(std::string_view text);

// mnuVyb and mnuVyb2: the selected part [start, start + length) of text, cut
// to the text, in capitals or small letters, with that same range selected.
SelectionEdit toUpperCaseInSelection(std::string_view text, std::size_t start, std::size_t length);
SelectionEdit toLowerCaseInSelection(std::string_view text, std::size_t start, std::size_t length);

// Whether a and b are equal once both are in small letters ("ABC" and "abc",
// "Ábc" and "ábc").
bool equalIgnoringCase(std::string_view a, std::string_view b) noexcept;

} // namespace zk
