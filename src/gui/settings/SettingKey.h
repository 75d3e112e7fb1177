#pragma once

// A key of the settings store: where it lives and what a reader assumes when
// it is absent. How its text is read is the reader's choice (SettingsStore's
// getters). The keys themselves are declared by concern beside this file
// (CodingKeys.h, LookKeys.h, ProgramKeys.h, FileKeys.h, FindKeys.h), so
// that a new key recompiles only the files of its concern.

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

} // namespace setting
