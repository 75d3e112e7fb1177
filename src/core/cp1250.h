#pragma once
// Windows code page 1250 (Central European), the program's one character set.
// Every text is held as bytes of this code page, one byte per character.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk::cp1250 {

// Unicode code point of a byte. The table is a bijection over all 256 bytes:
// the five bytes the code page leaves undefined (0x81, 0x83, 0x88, 0x90,
// 0x98) stand for the C1 controls of the same number, so that any coded text
// survives the text box and files byte for byte.
char32_t toUnicode(unsigned char byte);

// The byte of a code point, or nothing when the code page lacks it.
std::optional<unsigned char> fromUnicode(char32_t codePoint);

// The byte a character becomes when it enters the program: "?" for anything
// the code page lacks.
unsigned char fromUnicodeOrQuestion(char32_t codePoint);

// Whole strings: UTF-8 <-> code page 1250 (for tests and plain-C++ callers).
std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);

} // namespace zk::cp1250
