#pragma once

#include <QString>

#include <string_view>

// Writes a text (code page bytes) followed by one CR LF, replacing the file.
// The new content goes to a temporary file that is renamed into place, so a
// failed write leaves any existing file as it was. False when it failed.
bool writeTextFile(const QString &path, std::string_view text);
