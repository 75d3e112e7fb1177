#include "core/letter_case.h"

#include "core/cp1250.h"

#include <algorithm>

namespace zk {
namespace {

// Unicode's simple case mapping over the blocks the code page draws its
// letters from: Basic Latin, Latin-1 and Latin Extended-A. Anything else (the
// code page's punctuation and symbols) has no case here.
char32_t unicodeUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    const bool evenUpper = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper && c % 2 == 1) return c - 1;
    if (oddUpper && c % 2 == 0) return c - 1;
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    return c;
}

char32_t unicodeLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    const bool evenUpper = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper && c % 2 == 0) return c + 1;
    if (oddUpper && c % 2 == 1) return c + 1;
    if (c == 0x130) return U'i';
    return c;
}

// A byte's partner through Unicode, kept only when the partner is a byte of
// the code page too.
template <typename Map>
ByteMap buildTable(Map map) {
    ByteMap table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const auto byte = static_cast<unsigned char>(b);
        table[b] = cp1250::fromUnicode(map(cp1250::toUnicode(byte))).value_or(byte);
    }
    return table;
}

} // namespace

const ByteMap &upperCaseTable() noexcept {
    static const ByteMap t = buildTable(unicodeUpper);
    return t;
}

const ByteMap &lowerCaseTable() noexcept {
    static const ByteMap t = buildTable(unicodeLower);
    return t;
}

std::string toUpperCase(std::string_view text) { return mapBytes(text, upperCaseTable()); }
std::string toLowerCase(std::string_view text) { return mapBytes(text, lowerCaseTable()); }

SelectionEdit toUpperCaseInSelection(std::string_view text, std::size_t start, std::size_t length) {
    return mapBytesInSelection(text, start, length, upperCaseTable());
}

SelectionEdit toLowerCaseInSelection(std::string_view text, std::size_t start, std::size_t length) {
    return mapBytesInSelection(text, start, length, lowerCaseTable());
}

bool equalIgnoringCase(std::string_view a, std::string_view b) noexcept {
    const ByteMap &lower = lowerCaseTable();
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) {
        return lower[static_cast<unsigned char>(x)] == lower[static_cast<unsigned char>(y)];
    });
}

} // namespace zk
