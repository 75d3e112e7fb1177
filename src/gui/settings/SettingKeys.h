#pragma once

// Every key of the settings store, declared once: where it lives and what a
// reader assumes when it is absent. How its text is read is the reader's
// choice (SettingsStore's getters).

struct SettingKey {
    const char *application;
    const char *section;
    const char *key;
    const char *defaultValue; // what the reader assumes when the key is absent
};

namespace setting {

inline constexpr const char *kProgram = "Zakrutnik";
inline constexpr const char *kCounter = "CounterApp";
inline constexpr const char *kOptions = "Nastavenia";

// The current skin, 1..9.
inline constexpr SettingKey Akt_skin{kProgram, "Skin", "Akt_skin", "1"};
// Layout.
inline constexpr SettingKey Klasicky_indikator{kProgram, kOptions, "Klasicky_indikator", "0"};
inline constexpr SettingKey Skryt_indikator{kProgram, kOptions, "Skryt_indikator", "0"};
inline constexpr SettingKey Skryt_info{kProgram, kOptions, "Skryt_info", "0"};
// Coding: "Mod" 0 is mode 1, 1 mode 2; "Asci" 0 ASCII, 1 Xor.
inline constexpr SettingKey Mod{kProgram, kOptions, "Mod", "0"};
inline constexpr SettingKey Asci{kProgram, kOptions, "Asci", "0"};
inline constexpr SettingKey Text{kProgram, kOptions, "Text", "0"};
inline constexpr SettingKey Nedek{kProgram, kOptions, "Nedek", "1"};
// The inverse of the check mark: 0 means line ends are not coded.
inline constexpr SettingKey Enter{kProgram, kOptions, "Enter", "1"};
inline constexpr SettingKey Eof{kProgram, kOptions, "EOF", "0"};
// Start at logon (only the check mark).
inline constexpr SettingKey Kor{kProgram, kOptions, "Kor", "0"};
// The text box's font.
inline constexpr SettingKey FontName{kProgram, kOptions, "FontName", ""};
inline constexpr SettingKey FontSize{kProgram, kOptions, "FontSize", "8"};
inline constexpr SettingKey FontBold{kProgram, kOptions, "FontBold", ""};
inline constexpr SettingKey FontItalic{kProgram, kOptions, "FontItalic", ""};
// Custom text box colours, 0xBBGGRR; 0 means the skin's colour.
inline constexpr SettingKey ColorFont{kProgram, kOptions, "ColorFont", "0"};
inline constexpr SettingKey ColorBack{kProgram, kOptions, "ColorBack", "0"};
// Welcome text and tips window at startup.
inline constexpr SettingKey Hlaska{kProgram, kOptions, "Hlaska", "1"};
inline constexpr SettingKey Tipy{kProgram, kOptions, "Tipy", "1"};
// The find window: "Roz" 1 tells capitals apart; "Hla" 1 downwards, 2 upwards.
inline constexpr SettingKey Roz{kProgram, kOptions, "Roz", "0"};
inline constexpr SettingKey Hla{kProgram, kOptions, "Hla", "1"};
// The form of new text files: 0 UTF-8 with LF (Linux), 1 code page 1250 with CR LF (Windows).
inline constexpr SettingKey Forma_suboru{kProgram, kOptions, "Forma_suboru", "0"};
// The launch counter.
inline constexpr SettingKey NumTimes{kCounter, "Counts", "NumTimes", "0"};

} // namespace setting
