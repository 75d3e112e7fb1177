#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// How the text box draws each of the 256 bytes of code page 1250 in its font:
// the character shown, its glyph, the face that holds the glyph (a control
// picture may come from a fallback face) and its advance. The text is one
// byte per character in one font, so a line's positions are sums of these
// advances and need no shaping; the advances and the kerning between two
// neighbours are taken from Qt's own layout of the characters, so that the
// positions are those Qt's layout of the whole line would give.
//
// Lengths are in 1/64 of a pixel, the unit of Qt's layout, so that sums of
// any length are exact.
class TextBoxGlyphs {
public:
    using Fixed = std::int64_t;
    static constexpr int kUnit = 64;

    explicit TextBoxGlyphs(const QFont &font = QFont());

    // The character a byte is shown as: the code page's character, a tab as a
    // tab, the other control codes as their Unicode control pictures.
    static QChar displayChar(unsigned char byte);

    int advance(unsigned char byte) const { return m_advance[byte]; }
    // The correction between two neighbouring characters (kerning), learnt
    // from the font at the first meeting of the pair.
    int kerning(unsigned char left, unsigned char right) const {
        const std::int16_t known = m_kerning[left * 256u + right];
        return known != kUnknown ? known : learnKerning(left, right);
    }
    // Where the next character starts after `byte` followed by `next`.
    int step(unsigned char byte, unsigned char next) const { return m_advance[byte] + kerning(byte, next); }
    // Where a tab that starts at `x` (from the line's start) ends.
    Fixed afterTab(Fixed x) const { return (x / m_tabStop + 1) * m_tabStop; }

    // A control code breaks kerning and is never kerned against.
    static bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
    // Bytes without a glyph of their own (a tab is a gap).
    bool drawn(unsigned char byte) const { return byte != '\t' && m_face[byte] >= 0; }
    quint32 glyph(unsigned char byte) const { return m_glyph[byte]; }
    int face(unsigned char byte) const { return m_face[byte]; }
    const QRawFont &rawFont(int face) const { return m_faces[static_cast<std::size_t>(face)]; }

    // A face's bit in a set of faces (none for a byte without a glyph).
    std::uint32_t faceBit(unsigned char byte) const {
        return m_face[byte] >= 0 && m_face[byte] < 32 ? 1u << m_face[byte] : 0u;
    }

    // A line's height and baseline, as Qt's layout makes them: the tallest
    // of the faces its characters come from, the font's own face always.
    struct LineMetrics {
        qreal height = 0;
        qreal ascent = 0;
        qreal descent = 0;
    };
    LineMetrics lineMetrics(std::uint32_t faces) const;
    // The caret's height beside a character of this byte's face.
    LineMetrics faceMetrics(unsigned char byte) const;
    qreal lineHeight() const { return m_lineHeight; }

private:
    static constexpr std::int16_t kUnknown = INT16_MIN;
    int learnKerning(unsigned char left, unsigned char right) const;

    QFont m_font;
    std::array<int, 256> m_advance{};
    std::array<quint32, 256> m_glyph{};
    std::array<int, 256> m_face{};
    std::vector<QRawFont> m_faces;
    std::vector<LineMetrics> m_faceMetrics; // each face's line alone
    int m_ownFace = -1;
    mutable std::vector<std::int16_t> m_kerning;
    Fixed m_tabStop = 80 * kUnit;
    qreal m_lineHeight = 0;
};
