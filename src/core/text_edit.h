#pragma once
// The result of a command that rewrites the selected part of the text box.
//
// Positions are 0-based byte offsets, as a text box counts its caret: a caret
// position is the number of characters before it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// The text after the command and the selection it leaves. In every selection
// command of the program the replacement is exactly the new selection: the
// old selection [start, start + old length) was replaced by
// text.substr(selectionStart, selectionLength), and selectionStart is the old
// selection start. A window that prefers to replace only the selected part
// (to keep its undo step small) can take that substring.
struct SelectionEdit {
    std::string text;
    std::size_t selectionStart = 0;
    std::size_t selectionLength = 0;
};

// A selection as a text box can report it, cut to the text: a start past the
// end is moved to the end, a length reaching past the end is shortened.
struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;
};

constexpr TextRange clampRange(std::size_t textLength, std::size_t start, std::size_t length) noexcept {
    if (start > textLength) start = textLength;
    if (length > textLength - start) length = textLength - start;
    return {start, length};
}

// A byte for every byte: the commands that change letters one for one
// (capitals, small letters, letters without diacritics) are such a map.
using ByteMap = std::array<unsigned char, 256>;

inline std::string mapBytes(std::string_view text, const ByteMap &map) {
    std::string out(text);
    for (char &c : out) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return out;
}

// The map applied to the selection only; the selection stays where it was.
inline SelectionEdit mapBytesInSelection(std::string_view text, std::size_t start, std::size_t length,
                                         const ByteMap &map) {
    const TextRange r = clampRange(text.size(), start, length);
    SelectionEdit edit{std::string(text), r.start, r.length};
    for (std::size_t k = r.start; k < r.start + r.length; ++k)
        edit.text[k] = static_cast<char>(map[static_cast<unsigned char>(edit.text[k])]);
    return edit;
}

} // namespace zk
