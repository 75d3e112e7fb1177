#pragma once

#include "settings/SettingKey.h"

// The coding method, mode and options.
namespace setting {

// "Mod" 0 is mode 1, 1 mode 2; "Asci" 0 ASCII, 1 Xor.
inline constexpr SettingKey Mod{kProgram, kOptions, "Mod", "0"};
inline constexpr SettingKey Asci{kProgram, kOptions, "Asci", "0"};
inline constexpr SettingKey Text{kProgram, kOptions, "Text", "0"};
inline constexpr SettingKey Nedek{kProgram, kOptions, "Nedek", "1"};
// The inverse of the check mark: 0 means line ends are not coded.
inline constexpr SettingKey Enter{kProgram, kOptions, "Enter", "1"};
inline constexpr SettingKey Eof{kProgram, kOptions, "EOF", "0"};

} // namespace setting
