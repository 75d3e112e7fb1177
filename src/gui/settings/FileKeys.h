#pragma once

#include "settings/SettingKey.h"

// Files.
namespace setting {

// The form of new text files: 0 UTF-8 with LF (Linux), 1 code page 1250 with CR LF (Windows).
inline constexpr SettingKey Forma_suboru{kProgram, kOptions, "Forma_suboru", "0"};

} // namespace setting
