#pragma once

#include "settings/SettingKey.h"

// The find window.
namespace setting {

// "Roz" 1 tells capitals apart; "Hla" 1 downwards, 2 upwards.
inline constexpr SettingKey Roz{kProgram, kOptions, "Roz", "0"};
inline constexpr SettingKey Hla{kProgram, kOptions, "Hla", "1"};

} // namespace setting
