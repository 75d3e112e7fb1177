/*
 * Builds the per-byte entries of TextBoxGlyphs on demand and measures the kerning of byte pairs.
 * The constructor lays out "x" once to record the font's own face, its line metrics and the line
 * height. learn first tries learnFromOwnFace, which reads the glyph and advance from the own
 * face's tables, and otherwise calls learnFromLayout, which lays the character out alone.
 * learnFromLayout appends any face it has not seen to m_faces, with its metrics to m_faceMetrics
 * at the same index. The first fractional advance decides, once, how the own face's advances are
 * rounded.
 */
#include "textbox/TextBoxGlyphs.h"

#include "textbox/Cp1250Text.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Qt's layout of a short text on one line, as a plain text box lays it out.
struct OneLine {
    QTextLayout layout;
    QTextLine line;
    // One unwrapped line, so cursorToX(1) is where the second character would start, that is, the
    // first one's advance.
    OneLine(const QString &text, const QFont &font) : layout(text, font) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }
};

// Rounds pixels to the nearest 1/64: 7.5 px gives 480.
int toUnits(qreal x) { return static_cast<int>(std::lround(x * TextBoxGlyphs::kUnit)); }

} // namespace

QChar TextBoxGlyphs::displayChar(unsigned char byte) { return ::displayChar(byte); }

// Every pair starts as kUnknown in the 65536-entry kerning table. Unlike makes learnFromOwnFace
// refuse every byte, so all bytes are laid out one by one.
TextBoxGlyphs::TextBoxGlyphs(const QFont &font, Learning learning) : m_font(font), m_kerning(256 * 256, kUnknown) {
    if (learning == Learning::ByLayoutOnly) m_rounding = Rounding::Unlike;
    m_entries['\t'].learnt = true; // a gap, no glyph
    // The line's measures as the layout gives them for the font's own
    // characters, and the font's own face.
    const OneLine sample(QStringLiteral("x"), font);
    m_lineHeight = sample.line.height();
    const QList<QGlyphRun> runs = sample.layout.glyphRuns();
    // The own face is index 0. Its metrics are pushed even when no glyph run comes back, so
    // m_faceMetrics[m_ownFace] is always valid, beside an empty QRawFont.
    m_ownFace = static_cast<int>(m_faces.size());
    m_faceMetrics.push_back({sample.line.height(), sample.line.ascent(), sample.line.descent()});
    if (!runs.isEmpty() && !runs.first().glyphIndexes().isEmpty()) {
        m_faces.push_back(runs.first().rawFont());
        Entry &x = m_entries['x'];
        x.learnt = true;
        x.advance = toUnits(sample.line.cursorToX(1));
        x.glyph = runs.first().glyphIndexes().first();
        x.face = m_ownFace;
    } else {
        m_faces.emplace_back();
    }
    m_tabStop = toUnits(QTextOption().tabStopDistance());
    // If the default option gives no tab distance, tabs fall back to 80 pixels.
    if (m_tabStop <= 0) m_tabStop = 80 * kUnit;
}

const TextBoxGlyphs::Entry &TextBoxGlyphs::learn(unsigned char byte) const {
    Entry &e = m_entries[byte];
    e.learnt = true;
    if (!learnFromOwnFace(byte, e)) learnFromLayout(byte, e);
    return e;
}

bool TextBoxGlyphs::learnFromOwnFace(unsigned char byte, Entry &e) const {
    if (m_rounding == Rounding::Unlike) return false;
    const QRawFont &own = m_faces[static_cast<std::size_t>(m_ownFace)];
    if (!own.isValid()) return false;
    const QChar c = displayChar(byte);
    // The layout draws a format character (the soft hyphen) its own way.
    if (c.category() == QChar::Other_Format) return false;
    quint32 glyph = 0;
    int count = 1;
    // A character the face lacks comes from a fallback face: only the layout knows which.
    if (!own.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1 || glyph == 0) return false;
    QPointF advance;
    if (!own.advancesForGlyphIndexes(&glyph, &advance, 1)) return false;
    const int exact = toUnits(advance.x());
    // Rounds to the nearest whole pixel: exact 500 gives (500 + 32) / 64 * 64 = 512.
    const int whole = (exact + kUnit / 2) / kUnit * kUnit;
    if (exact != whole) {
        switch (m_rounding) {
        case Rounding::Exact:
        case Rounding::WholePixels: break;
        // The entry is already filled from the layout, so returning true keeps it whichever
        // rounding is chosen.
        case Rounding::Unknown:
            // The first advance with a fraction: the layout shows whether it keeps it.
            learnFromLayout(byte, e);
            if (e.face != m_ownFace || e.glyph != glyph) m_rounding = Rounding::Unlike;
            else if (e.advance == exact) m_rounding = Rounding::Exact;
            else if (e.advance == whole) m_rounding = Rounding::WholePixels;
            else m_rounding = Rounding::Unlike;
            return true;
        // From now on every byte, not just this one, is laid out, since the check at the top also
        // refuses Unlike.
        case Rounding::Unlike: return false;
        }
    }
    // Only advances without a fraction, or ones in a known rounding mode, reach here.
    e.advance = m_rounding == Rounding::WholePixels ? whole : exact;
    e.glyph = glyph;
    e.face = m_ownFace;
    return true;
}

void TextBoxGlyphs::learnFromLayout(unsigned char byte, Entry &e) const {
    const OneLine one(QString(displayChar(byte)), m_font);
    e.advance = toUnits(one.line.cursorToX(1));
    const QList<QGlyphRun> runs = one.layout.glyphRuns();
    // With no glyph run the layout's advance stays, the face stays -1 and drawn() is false.
    if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty()) return;
    const QRawFont raw = runs.first().rawFont();
    int f = 0;
    while (f < static_cast<int>(m_faces.size()) && !(m_faces[static_cast<std::size_t>(f)] == raw)) ++f;
    if (f == static_cast<int>(m_faces.size())) {
        m_faces.push_back(raw);
        m_faceMetrics.push_back({one.line.height(), one.line.ascent(), one.line.descent()});
    }
    e.face = f;
    e.glyph = runs.first().glyphIndexes().first();
}

TextBoxGlyphs::LineMetrics TextBoxGlyphs::lineMetrics(std::uint32_t faces) const {
    LineMetrics line = m_faceMetrics[static_cast<std::size_t>(m_ownFace)];
    // The own face is always the base. Faces from index 32 on have no bit in the set and are
    // skipped.
    for (std::size_t face = 0; face < m_faceMetrics.size() && face < 32; ++face) {
        if (!(faces & (1u << face))) continue;
        line.ascent = std::max(line.ascent, m_faceMetrics[face].ascent);
        line.descent = std::max(line.descent, m_faceMetrics[face].descent);
    }
    // Qt's layout rounds the height of a line up to whole pixels.
    line.height = std::ceil(line.ascent + line.descent);
    return line;
}

TextBoxGlyphs::LineMetrics TextBoxGlyphs::faceMetrics(unsigned char byte) const {
    // A byte without a glyph uses the own face's metrics.
    const int f = face(byte) >= 0 ? face(byte) : m_ownFace;
    return m_faceMetrics[static_cast<std::size_t>(f)];
}

int TextBoxGlyphs::learnKerning(unsigned char left, unsigned char right) const {
    int kern = 0;
    // Only two characters of one face are kerned.
    if (!isControl(left) && !isControl(right) && face(left) >= 0 && face(left) == face(right)) {
        const OneLine pair(QString(displayChar(left)) + displayChar(right), m_font);
        kern = toUnits(pair.line.cursorToX(1)) - advance(left);
    }
    // Zero is cached too, so a pair is laid out only once.
    m_kerning[left * 256u + right] = static_cast<std::int16_t>(kern);
    return kern;
}
