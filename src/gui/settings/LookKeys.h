#pragma once

#include "settings/SettingKey.h"

// The look: the skin, the layout, the text box's font and colours.
namespace setting {

// The current skin, 1..9.
inline constexpr SettingKey Akt_skin{kProgram, "Skin", "Akt_skin", "1"};
// Layout.
inline constexpr SettingKey Klasicky_indikator{kProgram, kOptions, "Klasicky_indikator", "0"};
inline constexpr SettingKey Skryt_indikator{kProgram, kOptions, "Skryt_indikator", "0"};
inline constexpr SettingKey Skryt_info{kProgram, kOptions, "Skryt_info", "0"};
// The text box's font.
inline constexpr SettingKey FontName{kProgram, kOptions, "FontName", ""};
inline constexpr SettingKey FontSize{kProgram, kOptions, "FontSize", "8"};
inline constexpr SettingKey FontBold{kProgram, kOptions, "FontBold", ""};
inline constexpr SettingKey FontItalic{kProgram, kOptions, "FontItalic", ""};
// Custom text box colours, 0xBBGGRR; 0 means the skin's colour.
inline constexpr SettingKey ColorFont{kProgram, kOptions, "ColorFont", "0"};
inline constexpr SettingKey ColorBack{kProgram, kOptions, "ColorBack", "0"};

} // namespace setting
