/*
 * Converts between code page 1250 bytes and Unicode code points, and between whole byte strings
 * and UTF-8. The lower half of the code page maps to the same numbers and the upper half goes
 * through kHigh. kReverse is built at compile time and gives each code point below kReverseLimit
 * its byte, or -1 where the code page has none. fromUtf8 reads one UTF-8 sequence at a time and
 * writes "?" for a bad lead byte, for a sequence cut off by the end, and for a character the code
 * page lacks.
 */
#include "core/cp1250.h"

#include <array>

namespace zk::cp1250 {
namespace {

// Upper half of the code page, bytes 0x80..0xFF. The undefined bytes map to
// the C1 control of their own number (see the header).
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Reverse lookup for the whole Basic Multilingual Plane would be 64 KiB; the
// code page only reaches up to U+2122, so a dense table up to there suffices.
constexpr char32_t kReverseLimit = 0x2200;

// Each entry is -1 or the byte of the code point used as its index. The upper-half loop indexes by
// the table values themselves, so every kHigh entry must stay below kReverseLimit or the constexpr
// build fails.
struct Reverse {
    std::array<std::int16_t, kReverseLimit> byteOf{};
    constexpr Reverse() {
        for (auto &b : byteOf) b = -1;
        for (int i = 0; i < 0x80; ++i) byteOf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
        for (int i = 0; i < 0x80; ++i) byteOf[kHigh[static_cast<std::size_t>(i)]] = static_cast<std::int16_t>(0x80 + i);
    }
};
constexpr Reverse kReverse;

// Writes at most three bytes, enough for every value toUnicode can return. For example, 0xE1 gives
// 0xC0 | (0xE1 >> 6) = 0xC3, then 0x80 | (0xE1 & 0x3F) = 0xA1.
void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Bytes below 0x80 are their own code points, so only the upper half needs the table.
char32_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{kHigh[byte - 0x80u]};
}

std::optional<unsigned char> fromUnicode(char32_t codePoint) {
    // The limit check must come first because byteOf only has kReverseLimit entries.
    if (codePoint >= kReverseLimit) return std::nullopt;
    const auto b = kReverse.byteOf[codePoint];
    if (b < 0) return std::nullopt;
    return static_cast<unsigned char>(b);
}

// A real "?" and an unmappable character give the same byte, so the caller cannot tell them apart
// afterwards.
unsigned char fromUnicodeOrQuestion(char32_t codePoint) {
    return fromUnicode(codePoint).value_or(static_cast<unsigned char>('?'));
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    // The reserve is only a hint: one byte of the upper half may take three UTF-8 bytes.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        // A stray continuation byte (0x80..0xBF) or an invalid lead byte fails all four tests. It
        // becomes one "?" and the loop moves on by a single byte.
        if (lead < 0x80) { cp = lead; }
        else if ((lead >> 5) == 0x6) { cp = lead & 0x1F; len = 2; }
        else if ((lead >> 4) == 0xE) { cp = lead & 0x0F; len = 3; }
        else if ((lead >> 3) == 0x1E) { cp = lead & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        // A sequence cut off by the end of the input yields one "?" and ends the loop.
        if (i + len > utf8.size()) { out += '?'; break; }
        // The following bytes are not checked; each one adds its low six bits. For example, 0xC3
        // 0xA1 gives (0x03 << 6) | 0x21 = 0xE1.
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Four-byte characters, and anything at or above kReverseLimit, always become "?".
        out += static_cast<char>(fromUnicodeOrQuestion(cp));
        i += len;
    }
    return out;
}

} // namespace zk::cp1250
