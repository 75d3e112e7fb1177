#pragma once

#include "textbox/TextBoxGlyphs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The lines of the text box's bytes and the x positions in them, kept up to
// date change by change. A line ends at a CR LF (which belongs to no line's
// characters); x is counted from the line's start in 1/64 pixel.
//
// The advances are summed in chunks of about a hundred bytes over the whole
// text, so that the x of a position at the end of a long line costs a walk
// over the chunks and one chunk's bytes, not over the line; a change
// recounts only the chunks it touches.
class TextBoxLines {
public:
    using Fixed = TextBoxGlyphs::Fixed;

    // Everything counted anew for this text (after setting it or changing the font).
    void reset(const std::string &text, const TextBoxGlyphs &glyphs);
    // `text` changed at `at`: `removed` bytes gave way to `inserted` bytes.
    void update(const std::string &text, const TextBoxGlyphs &glyphs, std::size_t at, std::size_t removed,
                std::size_t inserted);

    int lineCount() const { return static_cast<int>(m_starts.size()); }
    // The line that holds a position (the end of a line's characters belongs to it).
    int lineOf(int position) const;
    int lineStart(int line) const { return m_starts[static_cast<std::size_t>(line)]; }
    // The end of the line's characters, before its CR LF.
    int lineEnd(int line) const;
    Fixed lineWidth(int line) const { return m_widths[static_cast<std::size_t>(line)]; }
    // The faces the line's characters are drawn from, one bit each (see TextBoxGlyphs::faceBit).
    std::uint32_t lineFaces(int line) const { return m_faces[static_cast<std::size_t>(line)]; }
    Fixed widestLine() const { return m_widest; }

    // The x of a position from the start of its line.
    Fixed xOf(int position) const;
    // The position in `line` nearest to `x` (a click between characters).
    int positionAt(int line, Fixed x) const;
    // The first position in `line` whose character reaches past `x`, with the
    // x it starts at (the line's end when none does): where painting starts.
    std::pair<int, Fixed> firstReaching(int line, Fixed x) const;

private:
    struct Chunk {
        int bytes = 0;
        Fixed width = 0; // the steps of its bytes, tabs left out
        int tabs = 0;
        std::uint32_t faces = 0;
    };
    static constexpr int kChunk = 128;

    int step(std::size_t at) const;
    // A byte of a CR LF pair: it ends a line, is never drawn and has no
    // width, so its glyph (a control picture from a fallback face, costly to
    // find) is never asked for.
    bool inBreak(std::size_t at) const;
    // The sum of the steps of [from, to), tabs counted as nothing.
    Fixed span(int from, int to) const;
    // The sum of the steps of all bytes before `position`, tabs counted as nothing.
    Fixed prefix(int position) const;
    Fixed measureLine(int line) const;
    Fixed xFrom(int position) const; // xOf without the memory of the last one
    std::uint32_t facesIn(int from, int to) const;
    void measure(std::size_t line);
    void rechunk(int from, int to, std::vector<Chunk> &out) const;
    void recountWidest();

    const std::string *m_text = nullptr;
    const TextBoxGlyphs *m_glyphs = nullptr;
    std::vector<int> m_starts{0}; // where each line begins
    std::vector<Fixed> m_widths{0};
    std::vector<std::uint32_t> m_faces{0};
    std::vector<Chunk> m_chunks;
    Fixed m_widest = 0;
    // The last x asked for: the caret's is asked for several times a key.
    mutable int m_knownPosition = -1;
    mutable Fixed m_knownX = 0;
};
