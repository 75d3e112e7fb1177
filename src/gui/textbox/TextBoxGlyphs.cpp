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

int toUnits(qreal x) { return static_cast<int>(std::lround(x * TextBoxGlyphs::kUnit)); }

} // namespace

QChar TextBoxGlyphs::displayChar(unsigned char byte) { return ::displayChar(byte); }

TextBoxGlyphs::TextBoxGlyphs(const QFont &font) : m_font(font), m_kerning(256 * 256, kUnknown) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        m_face[byte] = -1;
        if (byte == '\t') continue;
        const OneLine one(QString(displayChar(byte)), font);
        m_advance[byte] = toUnits(one.line.cursorToX(1));
        const QList<QGlyphRun> runs = one.layout.glyphRuns();
        if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty()) continue;
        const QRawFont raw = runs.first().rawFont();
        int face = 0;
        while (face < static_cast<int>(m_faces.size()) && !(m_faces[static_cast<std::size_t>(face)] == raw)) ++face;
        if (face == static_cast<int>(m_faces.size())) {
            m_faces.push_back(raw);
            m_faceMetrics.push_back({one.line.height(), one.line.ascent(), one.line.descent()});
        }
        m_face[byte] = face;
        m_glyph[byte] = runs.first().glyphIndexes().first();
    }
    // The line's measures as the layout gives them for the font's own characters.
    const OneLine sample(QStringLiteral("x"), font);
    m_ownFace = m_face['x'];
    m_lineHeight = sample.line.height();
    if (m_ownFace < 0) {
        m_ownFace = static_cast<int>(m_faces.size());
        m_faces.emplace_back();
        m_faceMetrics.push_back({sample.line.height(), sample.line.ascent(), sample.line.descent()});
    }
    m_tabStop = toUnits(QTextOption().tabStopDistance());
    if (m_tabStop <= 0) m_tabStop = 80 * kUnit;
}

TextBoxGlyphs::LineMetrics TextBoxGlyphs::lineMetrics(std::uint32_t faces) const {
    LineMetrics line = m_faceMetrics[static_cast<std::size_t>(m_ownFace)];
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
    const int face = m_face[byte] >= 0 ? m_face[byte] : m_ownFace;
    return m_faceMetrics[static_cast<std::size_t>(face)];
}

int TextBoxGlyphs::learnKerning(unsigned char left, unsigned char right) const {
    int kern = 0;
    // Only two characters of one face are kerned.
    if (!isControl(left) && !isControl(right) && m_face[left] >= 0 && m_face[left] == m_face[right]) {
        const OneLine pair(QString(displayChar(left)) + displayChar(right), m_font);
        kern = toUnits(pair.line.cursorToX(1)) - m_advance[left];
    }
    m_kerning[left * 256u + right] = static_cast<std::int16_t>(kern);
    return kern;
}
