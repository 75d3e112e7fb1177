/*
 * Computes caret moves by one character and by one word over the text box's bytes. Character steps
 * move one byte and then pass through snapped, so a CR LF pair counts as one character. Word moves
 * sort bytes with classOf and fall back on the character steps when they meet a line break.
 */
#include "textbox/TextNavigation.h"

#include "textbox/Cp1250Text.h"

namespace textnav {

namespace {

// Word characters, blanks and other marks, for moving by words.
enum class CharClass { Word, Space, Mark, LineBreak };

CharClass classOf(unsigned char byte) {
    if (byte == '\r' || byte == '\n') return CharClass::LineBreak;
    if (byte == ' ' || byte == '\t' || byte == 0xA0) return CharClass::Space;
    if (displayChar(byte).isLetterOrNumber() || byte == '_') return CharClass::Word;
    return CharClass::Mark;
}

unsigned char at(std::string_view bytes, int p) { return static_cast<unsigned char>(bytes[static_cast<std::size_t>(p)]); }

int length(std::string_view bytes) { return static_cast<int>(bytes.size()); }

} // namespace

int snapped(std::string_view bytes, int position, bool forward) {
    // Only a position strictly between CR and LF moves. In the bytes a, CR, LF, b, position 2
    // becomes 3 going forward and 1 going back.
    if (position > 0 && position < length(bytes) && at(bytes, position - 1) == '\r' && at(bytes, position) == '\n')
        return forward ? position + 1 : position - 1;
    return position;
}

int nextPosition(std::string_view bytes, int position) {
    if (position >= length(bytes)) return length(bytes);
    return snapped(bytes, position + 1, true);
}

int previousPosition(std::string_view bytes, int position) {
    if (position <= 0) return 0;
    return snapped(bytes, position - 1, false);
}

int nextWord(std::string_view bytes, int position) {
    const int n = length(bytes);
    if (position >= n) return n;
    const CharClass first = classOf(at(bytes, position));
    // A line break is a stop of its own: one character step, which goes past both bytes of a CR LF
    // pair.
    if (first == CharClass::LineBreak) return nextPosition(bytes, position);
    int p = position;
    if (first == CharClass::Word || first == CharClass::Mark)
        while (p < n && classOf(at(bytes, p)) == first) ++p;
    while (p < n && classOf(at(bytes, p)) == CharClass::Space) ++p;
    return p;
}

int previousWord(std::string_view bytes, int position) {
    if (position <= 0) return 0;
    int p = position;
    while (p > 0 && classOf(at(bytes, p - 1)) == CharClass::Space) --p;
    if (p == 0) return 0;
    const CharClass kind = classOf(at(bytes, p - 1));
    // Right after a line break the caret steps over it. After blanks that follow a line break, it
    // stops at the start of the line instead.
    if (kind == CharClass::LineBreak) return p == position ? previousPosition(bytes, p) : p;
    while (p > 0 && classOf(at(bytes, p - 1)) == kind) --p;
    return p;
}

} // namespace textnav
