/*
 * Reproduces in memory the scratch-file removal of blank lines. forEachLine splits the text at CR
 * LF or at a lone CR, and isBlankLine judges each line. collectKeptLines appends CR LF after every
 * kept line, and the removal functions drop the final CR LF before returning the text or splicing
 * it into the selection.
 */
#include "core/blank_lines.h"

#include <algorithm>

namespace zk {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Calls keep(line) for each line of source as the scratch file gives it back:
// source + CR LF read line by line.
template <typename Keep>
void forEachLine(std::string_view source, Keep keep) {
    std::size_t begin = 0;
    for (;;) {
        const std::size_t cr = source.find('\r', begin);
        if (cr == std::string_view::npos) {
            // The last line, ended by the CR LF written after the text.
            keep(source.substr(begin));
            return;
        }
        keep(source.substr(begin, cr - begin));
        begin = cr + 1;
        // A CR followed by LF is one line end. A lone LF stays inside its line because only CR is
        // searched for.
        if (begin < source.size() && source[begin] == '\n') ++begin;
    }
}

} // namespace

bool isBlankLine(std::string_view line) noexcept {
    if (line.empty()) return true;
    // Over 100 characters is never blank, so a run of 101 tabs is kept.
    if (line.size() > kLongestBlankRun) return false;
    const char first = line.front();
    if (first != '\t' && first != ' ') return false;
    return std::all_of(line.begin(), line.end(), [first](char c) { return c == first; });
}

std::string scratchFileText(std::string_view source) {
    std::string out;
    out.reserve(source.size() + kCrLf.size());
    out.append(source).append(kCrLf);
    return out;
}

std::string collectKeptLines(std::string_view source) {
    std::string kept;
    kept.reserve(source.size() + kCrLf.size());
    forEachLine(source, [&kept](std::string_view line) {
        if (!isBlankLine(line)) kept.append(line).append(kCrLf);
    });
    return kept;
}

std::string removeBlankLines(std::string_view text) {
    std::string kept = collectKeptLines(text);
    // For "a\r\n" the lines are "a" and "", so kept is "a\r\n" and the result is "a". An all-blank
    // text leaves kept empty, and there is nothing to drop.
    if (!kept.empty()) kept.resize(kept.size() - kCrLf.size());
    return kept;
}

SelectionEdit removeBlankLinesInSelection(std::string_view text, std::size_t start, std::size_t length) {
    const TextRange r = clampRange(text.size(), start, length);
    const std::string replacement = removeBlankLines(text.substr(r.start, r.length));
    SelectionEdit edit;
    edit.text.reserve(text.size());
    edit.text.append(text.substr(0, r.start)).append(replacement).append(text.substr(r.start + r.length));
    edit.selectionStart = r.start;
    // The selection covers only the replacement, which is 0 bytes when every selected line was
    // blank.
    edit.selectionLength = replacement.size();
    return edit;
}

} // namespace zk
