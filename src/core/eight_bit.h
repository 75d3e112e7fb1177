#pragma once
// The 8-bit character sets of Slovak and Czech text besides code page 1250:
// ISO-8859-2 (older Linux systems) and IBM 852 (DOS). Their tables come from
// the C library's iconv, built once; the box holds code page 1250, so a text
// goes through Unicode on its way in and out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zk::eightbit {

enum class Charset {
    Cp1250,
    Iso8859_2,
    Ibm852,
};

// The name iconv knows the character set by.
std::string_view iconvName(Charset charset);

// The character set these bytes are most likely written in: each set reads
// the bytes above 127 as letters, symbols or controls, and the set whose
// reading looks most like Slovak or Czech text wins (code page 1250 on a tie,
// and for text without such bytes).
Charset guess(std::string_view bytes);

// The bytes in the character set as code page 1250 bytes: characters code
// page 1250 lacks become "?", counted, the first one kept.
struct ToBox {
    std::string text;
    std::size_t unmappable = 0;
    char32_t firstUnmappable = 0;
};
ToBox toBox(std::string_view bytes, Charset charset);

// Code page 1250 bytes in the character set; a character it lacks becomes "?".
std::string fromBox(std::string_view box, Charset charset);

// The first character of the box text that the character set lacks.
std::optional<char32_t> firstMissing(std::string_view box, Charset charset);

} // namespace zk::eightbit
