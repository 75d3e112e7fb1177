/*
 * Splits the bytes into lines that end only at CR LF pairs, and tells the box's painting and mouse
 * code how far across its line each position lies. reset builds the line starts, each line's width
 * and faces, and a list of chunks over the whole text. Each chunk holds the summed steps, tab
 * count and faces of at most kChunk bytes. update patches the chunks and starts around one edit
 * and measures only the lines it touched. Each x query adds whole chunks plus the bytes at either
 * end, restarting at every tab from the stop given by afterTab. The text and glyphs are kept by
 * pointer, so they must outlive their use here.
 */
#include "textbox/TextBoxLines.h"

#include <algorithm>
#include <cstring>

namespace {

// True when p follows a CR LF pair, so a lone CR or LF never starts a line; in "a\r\nb" only p = 3
// does, and p may equal the size, giving an empty last line.
bool startsLine(const std::string &text, std::size_t p) {
    return p >= 2 && p <= text.size() && text[p - 2] == '\r' && text[p - 1] == '\n';
}

} // namespace

bool TextBoxLines::inBreak(std::size_t at) const {
    const std::string &text = *m_text;
    // A CR counts only with an LF after it, and an LF only with a CR before it; lone ones are
    // measured like any other byte.
    if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n';
    return text[at] == '\n' && at > 0 && text[at - 1] == '\r';
}

int TextBoxLines::step(std::size_t at) const {
    const std::string &text = *m_text;
    const auto byte = static_cast<unsigned char>(text[at]);
    // A tab has no step of its own: callers jump to the next stop with afterTab.
    if (byte == '\t') return 0;
    if (inBreak(at)) return 0;
    // The next byte goes along for kerning; past the last byte 0 is passed.
    const unsigned char next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : static_cast<unsigned char>(0);
    return m_glyphs->step(byte, next);
}

void TextBoxLines::rechunk(int from, int to, std::vector<Chunk> &out) const {
    const int length = to - from;
    if (length <= 0) return;
    // Pieces of even size, none longer than a chunk.
    const int pieces = (length + kChunk - 1) / kChunk;
    int at = from;
    for (int k = 0; k < pieces; ++k) {
        // Each end is a rounded-down share of the length, so 300 bytes give three pieces ending
        // 100, 200 and 300 bytes after from; the long long product keeps length times k from
        // overflowing int.
        const int end = from + static_cast<int>(static_cast<long long>(length) * (k + 1) / pieces);
        Chunk chunk;
        chunk.bytes = end - at;
        for (; at < end; ++at) {
            const auto byte = static_cast<unsigned char>((*m_text)[static_cast<std::size_t>(at)]);
            // Break bytes add neither width nor faces, yet stay in the chunk's byte count so that
            // summed chunk sizes still match text positions.
            if (inBreak(static_cast<std::size_t>(at))) continue;
            chunk.faces |= m_glyphs->faceBit(byte);
            if (byte == '\t') ++chunk.tabs;
            else chunk.width += step(static_cast<std::size_t>(at));
        }
        out.push_back(chunk);
    }
}

// Adds the chunks that end at or before position, then the steps of the bytes left, fewer than one
// chunk's worth.
TextBoxLines::Fixed TextBoxLines::prefix(int position) const {
    Fixed sum = 0;
    int start = 0;
    for (const Chunk &chunk : m_chunks) {
        if (start + chunk.bytes > position) break;
        start += chunk.bytes;
        sum += chunk.width;
    }
    for (int j = start; j < position; ++j) sum += step(static_cast<std::size_t>(j));
    return sum;
}

TextBoxLines::Fixed TextBoxLines::span(int from, int to) const {
    // A short range costs less summed directly than by two walks over the chunks.
    if (to - from <= 2 * kChunk) {
        Fixed sum = 0;
        for (int j = from; j < to; ++j) sum += step(static_cast<std::size_t>(j));
        return sum;
    }
    return prefix(to) - prefix(from);
}

void TextBoxLines::reset(const std::string &text, const TextBoxGlyphs &glyphs) {
    m_knownPosition = -1;
    m_text = &text;
    m_glyphs = &glyphs;
    // The first line always begins at 0; a start follows each LF that closes a CR LF pair.
    m_starts.assign(1, 0);
    for (const char *p = text.data(), *end = text.data() + text.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;) {
        ++p;
        const auto at = static_cast<std::size_t>(p - text.data());
        if (startsLine(text, at)) m_starts.push_back(static_cast<int>(at));
    }
    m_chunks.clear();
    rechunk(0, static_cast<int>(text.size()), m_chunks);
    m_widths.resize(m_starts.size());
    m_faces.resize(m_starts.size());
    // Lines are measured only once the chunks exist, since xFrom and facesIn read them.
    for (std::size_t k = 0; k < m_starts.size(); ++k) measure(k);
    recountWidest();
}

void TextBoxLines::update(const std::string &text, const TextBoxGlyphs &glyphs, std::size_t at, std::size_t removed,
                          std::size_t inserted) {
    m_knownPosition = -1;
    m_text = &text;
    m_glyphs = &glyphs;
    const auto delta = static_cast<long long>(inserted) - static_cast<long long>(removed);
    const int at32 = static_cast<int>(at);

    // The chunks that hold the changed bytes and the byte before them (its
    // kerning with the first changed byte) are counted again.
    {
        const int low = std::max(0, at32 - 1);
        const int high = at32 + static_cast<int>(removed);
        std::size_t first = 0;
        int start = 0;
        while (first < m_chunks.size() && start + m_chunks[first].bytes <= low) start += m_chunks[first++].bytes;
        std::size_t last = first;
        int end = start;
        while (last < m_chunks.size() && end <= high) end += m_chunks[last++].bytes;
        std::vector<Chunk> counted;
        // The same range ends delta bytes later in the new text; rechunk splits it anew, so no
        // chunk grows past kChunk.
        rechunk(start, static_cast<int>(end + delta), counted);
        m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(first),
                       m_chunks.begin() + static_cast<std::ptrdiff_t>(last));
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(first), counted.begin(), counted.end());
    }

    // A line start depends on the two bytes before it: the starts up to `at`
    // stay, those within the removed bytes' reach go, the ones after move.
    const auto firstGone = std::upper_bound(m_starts.begin(), m_starts.end(), at32);
    // Starts before old position at + removed + 2 had a changed or split pair of bytes before them
    // and are dropped; later ones only shift by delta.
    const auto firstKept =
        std::lower_bound(firstGone, m_starts.end(), static_cast<long long>(at + removed + 2),
                         [](int start, long long value) { return start < value; });
    // The first start, 0, is never above at, so firstGone is past begin, line is at least 0 and
    // the first start is never erased.
    const auto line = static_cast<std::size_t>(firstGone - m_starts.begin()) - 1;
    const auto goneFrom = static_cast<std::ptrdiff_t>(line + 1);
    const auto goneTo = firstKept - m_starts.begin();
    for (auto it = firstKept; it != m_starts.end(); ++it) *it = static_cast<int>(*it + delta);
    std::vector<int> added;
    // New starts can only appear where a preceding pair holds an inserted byte: new positions at +
    // 1 to at + inserted + 1; inserting CR LF at 5 finds one at 7.
    for (std::size_t p = at + 1; p <= at + inserted + 1; ++p)
        if (startsLine(text, p)) added.push_back(static_cast<int>(p));
    m_starts.erase(m_starts.begin() + goneFrom, m_starts.begin() + goneTo);
    m_starts.insert(m_starts.begin() + goneFrom, added.begin(), added.end());
    m_widths.erase(m_widths.begin() + goneFrom, m_widths.begin() + goneTo);
    m_widths.insert(m_widths.begin() + goneFrom, added.size(), 0);
    m_faces.erase(m_faces.begin() + goneFrom, m_faces.begin() + goneTo);
    m_faces.insert(m_faces.begin() + goneFrom, added.size(), 0);
    // Lines after the edit keep their widths and faces, since their bytes are the same and x
    // counts from each line's own start.
    for (std::size_t k = line; k <= line + added.size(); ++k) measure(k);
    recountWidest();
}

// m_widths has one entry per start and the start 0 is always kept, so it is never empty here.
void TextBoxLines::recountWidest() { m_widest = *std::max_element(m_widths.begin(), m_widths.end()); }

// A position equal to a start belongs to that line; the position between a CR and its LF falls in
// the line before.
int TextBoxLines::lineOf(int position) const {
    return static_cast<int>(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}

int TextBoxLines::lineEnd(int line) const {
    const auto next = static_cast<std::size_t>(line) + 1;
    // The next line starts two bytes after this end, past the CR LF.
    return next < m_starts.size() ? m_starts[next] - 2 : static_cast<int>(m_text ? m_text->size() : 0);
}

TextBoxLines::Fixed TextBoxLines::measureLine(int line) const { return line < 0 ? 0 : xFrom(lineEnd(line)); }

void TextBoxLines::measure(std::size_t line) {
    const int k = static_cast<int>(line);
    m_widths[line] = measureLine(k);
    m_faces[line] = facesIn(lineStart(k), lineEnd(k));
}

std::uint32_t TextBoxLines::facesIn(int from, int to) const {
    std::uint32_t faces = 0;
    const auto byteAt = [this](int j) { return static_cast<unsigned char>((*m_text)[static_cast<std::size_t>(j)]); };
    if (to - from <= 2 * kChunk) {
        for (int j = from; j < to; ++j) faces |= m_glyphs->faceBit(byteAt(j));
        return faces;
    }
    // Whole chunks by their own faces, the ends byte by byte.
    int start = 0;
    for (const Chunk &chunk : m_chunks) {
        const int end = start + chunk.bytes;
        if (start >= to) break;
        if (start >= from && end <= to) {
            faces |= chunk.faces;
        } else if (end > from) {
            for (int j = std::max(start, from); j < std::min(end, to); ++j) faces |= m_glyphs->faceBit(byteAt(j));
        }
        start = end;
    }
    return faces;
}

TextBoxLines::Fixed TextBoxLines::xOf(int position) const {
    if (!m_text) return 0;
    if (position == m_knownPosition) return m_knownX;
    m_knownX = xFrom(position);
    m_knownPosition = position;
    return m_knownX;
}

TextBoxLines::Fixed TextBoxLines::xFrom(int position) const {
    const int line = lineOf(position);
    int from = lineStart(line);
    // A position between the CR and LF is measured as the line's end.
    position = std::min(position, lineEnd(line));
    // Tabs stop at fixed places, so the sums run from tab to tab.
    Fixed x = 0;
    const char *data = m_text->data();
    while (from < position) {
        const void *tab = std::memchr(data + from, '\t', static_cast<std::size_t>(position - from));
        if (!tab) return x + span(from, position);
        const int t = static_cast<int>(static_cast<const char *>(tab) - data);
        // Each run's x builds on the stop the tab before it reached.
        x = m_glyphs->afterTab(x + span(from, t));
        from = t + 1;
    }
    return x;
}

std::pair<int, TextBoxLines::Fixed> TextBoxLines::firstReaching(int line, Fixed x) const {
    int from = lineStart(line);
    const int end = lineEnd(line);
    Fixed at = 0;
    if (x < 0 || !m_text) return {from, 0};
    const char *data = m_text->data();
    while (from < end) {
        const void *tab = std::memchr(data + from, '\t', static_cast<std::size_t>(end - from));
        const int stop = tab ? static_cast<int>(static_cast<const char *>(tab) - data) : end;
        const Fixed width = span(from, stop);
        // x falls within this run without tabs, so the answer lies in [from, stop].
        if (x < at + width) {
            // Inside this run without tabs: skip whole chunks, then byte by byte.
            Fixed reached = at;
            int j = from;
            if (stop - from > 2 * kChunk) {
                const Fixed base = prefix(from);
                const Fixed target = base + (x - at);
                int start = 0;
                Fixed sum = 0;
                for (const Chunk &chunk : m_chunks) {
                    // sum holds the prefix at each chunk start; j ends at the last start at or
                    // after from whose prefix is not past target, so the byte loop covers under
                    // one chunk.
                    if (start > stop || sum > target) break;
                    if (start >= from) {
                        j = start;
                        reached = at + (sum - base);
                    }
                    start += chunk.bytes;
                    sum += chunk.width;
                }
            }
            for (; j < stop; ++j) {
                const int s = step(static_cast<std::size_t>(j));
                if (x < reached + s) return {j, reached};
                reached += s;
            }
            return {stop, reached};
        }
        at += width;
        if (stop == end) break;
        const Fixed afterTab = m_glyphs->afterTab(at);
        // x lies in the gap a tab opens, so the tab's own position is the answer.
        if (x < afterTab) return {stop, at};
        at = afterTab;
        from = stop + 1;
    }
    return {end, at};
}

int TextBoxLines::positionAt(int line, Fixed x) const {
    const auto [j, start] = firstReaching(line, x);
    const int end = lineEnd(line);
    if (j >= end) return end;
    // A tab's right edge is its next stop, not a step.
    const Fixed next = (*m_text)[static_cast<std::size_t>(j)] == '\t' ? m_glyphs->afterTab(start)
                                                                     : start + step(static_cast<std::size_t>(j));
    // Picks the nearer edge of character j: with start 0 and a step of 640, x = 300 gives j and x
    // = 330 gives j + 1; a tie at 320 goes to j + 1.
    return x - start < next - x ? j : j + 1;
}
