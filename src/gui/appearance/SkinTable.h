#pragma once

#include <QString>

#include <cstdint>

// The eleven colours of a skin, as colour numbers 0xBBGGRR.
struct SkinColors {
    std::uint32_t farba_textu;          // labels standing on the picture
    std::uint32_t farba_textboxu;       // text box and text panel backgrounds
    std::uint32_t farba_textu_textboxu; // text on a farba_textboxu background
    std::uint32_t farba_tlacitka;       // push button faces
    std::uint32_t farba_obrazku;        // the About window's picture boxes
    std::uint32_t farba_zvyraznenia;    // highlighted field captions
    std::uint32_t farba_nadpisu;        // large title labels
    std::uint32_t farba_linku1;         // link labels
    std::uint32_t farba_linku2;         // a link label under the mouse
    std::uint32_t farba_line1;          // thin dark separator line
    std::uint32_t farba_line2;          // wide light separator line
};

// The nine skins of the "Skiny" menu: 1 green, 2 dark, 3 red, 4 yellow,
// 5 violet, 6 blue, 7 orange, 8 grey, 9 pink.
namespace skin_table {

constexpr int kFirst = 1;
constexpr int kLast = 9;

constexpr bool isSkin(int n) { return n >= kFirst && n <= kLast; }

// Skin n's colours; n must be 1..9.
const SkinColors &colorsOf(int n);

// "Skin3.skn": the picture's file name in the program's folder.
QString pictureFileOf(int n);

} // namespace skin_table
