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
//
// A byte's entry is learnt the first time it is asked for: laying out every
// character of the code page (and finding fallback faces for the control
// pictures) cost a quarter of the program's start, for a box that shows a
// few dozen characters then. A character of the font's own face is read
// from the face's tables (the glyph and advance the layout would take);
// only the others (fallback faces) are laid out one by one.
class TextBoxGlyphs {
public:
    using Fixed = std::int64_t;
    static constexpr int kUnit = 64;

    // Every character laid out on its own is the slow way the fast one is
    // checked against.
    enum class Learning { FromFaces, ByLayoutOnly };
    explicit TextBoxGlyphs(const QFont &font = QFont(), Learning learning = Learning::FromFaces);

    // The character a byte is shown as: the code page's character, a tab as a
    // tab, the other control codes as their Unicode control pictures.
    static QChar displayChar(unsigned char byte);

    int advance(unsigned char byte) const { return entry(byte).advance; }
    // The correction between two neighbouring characters (kerning), learnt
    // from the font at the first meeting of the pair.
    int kerning(unsigned char left, unsigned char right) const {
        const std::int16_t known = m_kerning[left * 256u + right];
        return known != kUnknown ? known : learnKerning(left, right);
    }
    // Where the next character starts after `byte` followed by `next`.
    int step(unsigned char byte, unsigned char next) const { return advance(byte) + kerning(byte, next); }
    // Where a tab that starts at `x` (from the line's start) ends.
    Fixed afterTab(Fixed x) const { return (x / m_tabStop + 1) * m_tabStop; }

    // A control code breaks kerning and is never kerned against.
    static bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
    // Bytes without a glyph of their own (a tab is a gap).
    bool drawn(unsigned char byte) const { return byte != '\t' && entry(byte).face >= 0; }
    quint32 glyph(unsigned char byte) const { return entry(byte).glyph; }
    int face(unsigned char byte) const { return entry(byte).face; }
    const QRawFont &rawFont(int face) const { return m_faces[static_cast<std::size_t>(face)]; }

    // A face's bit in a set of faces (none for a byte without a glyph).
    std::uint32_t faceBit(unsigned char byte) const {
        const int f = face(byte);
        return f >= 0 && f < 32 ? 1u << f : 0u;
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
    struct Entry {
        bool learnt = false;
        int advance = 0;
        quint32 glyph = 0;
        int face = -1; // none: no glyph
    };
    const Entry &entry(unsigned char byte) const { return m_entries[byte].learnt ? m_entries[byte] : learn(byte); }
    const Entry &learn(unsigned char byte) const;
    bool learnFromOwnFace(unsigned char byte, Entry &e) const;
    void learnFromLayout(unsigned char byte, Entry &e) const;
    int learnKerning(unsigned char left, unsigned char right) const;

    QFont m_font;
    mutable std::array<Entry, 256> m_entries{};
    mutable std::vector<QRawFont> m_faces;
    mutable std::vector<LineMetrics> m_faceMetrics; // each face's line alone
    int m_ownFace = -1;
    // Whether the layout rounds the own face's advances to whole pixels, as
    // it does where the face is not placed at fractions of a pixel; learnt
    // from the first byte whose advance has a fraction.
    enum class Rounding { Unknown, Exact, WholePixels, Unlike };
    mutable Rounding m_rounding = Rounding::Unknown;
    mutable std::vector<std::int16_t> m_kerning;
    Fixed m_tabStop = 80 * kUnit;
    qreal m_lineHeight = 0;
};
