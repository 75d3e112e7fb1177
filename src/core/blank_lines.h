#pragma once
// Empty-line removal (mnuRiadky, mnuRiadky2).
//
// The commands split their text into lines the way a text file is read back
// line by line after the text and a CR LF were written to it (the scratch
// file Riadky.kod):
// - a line ends at CR LF or at a lone CR; the line end is not part of it;
// - a lone LF is an ordinary character inside its line;
// - because of the CR LF written after the text, a text of k line ends has
//   k + 1 lines, and a text ending in a line break has an empty last line.
// A line is blank when it is empty, or holds only tabs (1 to 100 of them), or
// only spaces (1 to 100 of them). A line mixing tabs and spaces, or with 101
// or more of them, is kept.
//
// These functions give the result of that procedure without any file, so the
// window computes the same text whether or not the scratch file can be
// written. Texts are code page 1250 bytes.

#include "core/text_edit.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// The longest run of tabs or of spaces that still counts as a blank line.
inline constexpr std::size_t kLongestBlankRun = 100;

// Whether one line (without its line end) is blank.
bool isBlankLine(std::string_view line) noexcept;

// What the commands write to the scratch file: the text followed by CR LF.
std::string scratchFileText(std::string_view source);

// The kept lines of source in their order, each followed by CR LF (empty when
// every line is blank).
std::string collectKeptLines(std::string_view source);

// mnuRiadky: the whole text without its blank lines, the final CR LF of the
// kept lines dropped. A text ending in a line break loses it; a text of
// blank lines only becomes empty.
std::string removeBlankLines(std::string_view text);

// mnuRiadky2: the selected part [start, start + length) of text, cut to the
// text, replaced by its kept lines without their final CR LF, and that
// replacement selected. Lines are cut at the selection's edges, and a line
// break that ends the selection is consumed like any other, so the last kept
// line joins the text after the selection. When every line of the selection
// is blank, the selection is deleted (selectionLength 0). With nothing
// selected the text stays as it is.
SelectionEdit removeBlankLinesInSelection(std::string_view text, std::size_t start, std::size_t length);

} // namespace zk
