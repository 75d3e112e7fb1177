#pragma once

#include "settings/SettingKey.h"

// The run of the program: the welcome text, the tips window, the launch
// counter, starting at logon.
namespace setting {

// Welcome text and tips window at startup.
inline constexpr SettingKey Hlaska{kProgram, kOptions, "Hlaska", "1"};
inline constexpr SettingKey Tipy{kProgram, kOptions, "Tipy", "1"};
// The launch counter.
inline constexpr SettingKey NumTimes{kCounter, "Counts", "NumTimes", "0"};
// Start at logon (only the check mark).
inline constexpr SettingKey Kor{kProgram, kOptions, "Kor", "0"};

} // namespace setting
