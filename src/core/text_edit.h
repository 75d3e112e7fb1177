#pragma once
// The result of a command that rewrites the selected part of the text box.
//
// Positions are 0-based byte offsets, as a text box counts its caret: a caret
// position is the number of characters before it.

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

} // namespace zk
