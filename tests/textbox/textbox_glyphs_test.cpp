/*
 * Checks that TextBoxGlyphs built the default way and built with Learning::ByLayoutOnly give the
 * same tables for one font, across several faces, point sizes and hinting preferences. For each of
 * the 256 byte values it compares the advance, drawn flag, face, glyph, raw font, face metrics and
 * kerning against a fixed set of partner bytes. It then compares line height and ascent for each
 * value 0 to 7 passed to lineMetrics. Tahoma is loaded from disk on first use.
 */
#include "textbox/TextBoxGlyphs.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tahoma (from Wine's fonts) is a face with kerning pairs and without the
// control pictures; it is not installed for fontconfig, so it is added here.
QString tahomaFamily() {
    // The lambda runs once per process, so the font file is added to the application's font
    // database at most once, however often the helper is called.
    static const QString family = [] {
        // The paths are tried in order, and the first file that exists and yields a family wins.
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"}) {
            if (!QFile::exists(QString::fromLatin1(file))) continue;
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(QString::fromLatin1(file)));
            // If a file exists but gives no family, the loop goes on to the next path.
            if (!families.isEmpty()) return families.first();
        }
        // An empty family means neither file could be used; the test reports that case as a
        // failure rather than skipping it.
        return QString();
    }();
    return family;
}

// One font setup to compare; name only labels the trace.
struct FontCase {
    const char *name;
    QString family;
    qreal points;
    QFont::HintingPreference hinting;
};

// The glyph, face and advance of each byte read from the font's own face
// are those of Qt's layout of the byte alone; the kerning built on them too.
TEST(TextBoxGlyphsTest, TheFacesTablesGiveWhatTheLayoutGives) {
    const std::vector<FontCase> cases = {
        {"DejaVu Sans", QStringLiteral("DejaVu Sans"), 10, QFont::PreferDefaultHinting},
        {"DejaVu Sans, unhinted", QStringLiteral("DejaVu Sans"), 10.5, QFont::PreferNoHinting},
        {"DejaVu Sans, vertical hinting", QStringLiteral("DejaVu Sans"), 13, QFont::PreferVerticalHinting},
        {"DejaVu Sans, full hinting", QStringLiteral("DejaVu Sans"), 9, QFont::PreferFullHinting},
        {"DejaVu Sans Mono", QStringLiteral("DejaVu Sans Mono"), 11, QFont::PreferDefaultHinting},
        {"Tahoma", tahomaFamily(), 10, QFont::PreferDefaultHinting},
        {"Tahoma, unhinted", tahomaFamily(), 12, QFont::PreferNoHinting},
    };
    // Each partner is paired with every byte on both sides, so kerning is checked before and after
    // it.
    const std::string partners = "AVTWoy.,\xBE\x9D"; // ľ ť: an accent over the next letter
    for (const FontCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A missing face fails instead of passing silently, and the remaining cases still run.
        if (c.family.isEmpty()) {
            ADD_FAILURE() << "font missing: " << c.name;
            continue;
        }
        QFont font(c.family);
        font.setPointSizeF(c.points);
        font.setHintingPreference(c.hinting);
        const TextBoxGlyphs fast(font);
        // The reference tables, learned from Qt's layout alone.
        const TextBoxGlyphs slow(font, TextBoxGlyphs::Learning::ByLayoutOnly);
        EXPECT_EQ(fast.lineHeight(), slow.lineHeight());
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            SCOPED_TRACE(b);
            // ASSERT stops this case at the first byte whose advance, drawn flag or face differ,
            // since the later checks rest on the face matching.
            ASSERT_EQ(fast.advance(byte), slow.advance(byte));
            ASSERT_EQ(fast.drawn(byte), slow.drawn(byte));
            ASSERT_EQ(fast.face(byte), slow.face(byte));
            // A negative face has no glyph or raw font to compare.
            if (fast.face(byte) >= 0) {
                EXPECT_EQ(fast.glyph(byte), slow.glyph(byte));
                EXPECT_TRUE(fast.rawFont(fast.face(byte)) == slow.rawFont(slow.face(byte)));
            }
            // Named b2 so it does not shadow the loop counter b.
            const TextBoxGlyphs::LineMetrics a = fast.faceMetrics(byte), b2 = slow.faceMetrics(byte);
            EXPECT_EQ(a.ascent, b2.ascent);
            EXPECT_EQ(a.descent, b2.descent);
            for (const char p : partners) {
                const auto partner = static_cast<unsigned char>(p);
                // The streamed partner value, with "before" or "after", shows which side of the
                // pair differed.
                EXPECT_EQ(fast.kerning(byte, partner), slow.kerning(byte, partner)) << "before " << int(partner);
                EXPECT_EQ(fast.kerning(partner, byte), slow.kerning(partner, byte)) << "after " << int(partner);
            }
        }
        // Both constructions must agree on line height and ascent for every value from 0 to 7.
        for (std::uint32_t faces = 0; faces < 8; ++faces) {
            EXPECT_EQ(fast.lineMetrics(faces).height, slow.lineMetrics(faces).height);
            EXPECT_EQ(fast.lineMetrics(faces).ascent, slow.lineMetrics(faces).ascent);
        }
    }
}

} // namespace
