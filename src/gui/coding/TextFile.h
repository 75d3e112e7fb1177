#pragma once

#include <QString>

#include <string_view>

// Text files as the program writes them: the text (code page bytes)
// followed by one CR LF, replacing the file. The new content goes to a
// temporary file that is renamed into place, so a failed write leaves any
// existing file as it was. Both give false when the write failed; a file
// that exists but may not be written is not replaced.

// For the user's files: the content reaches the disk before the rename.
bool writeTextFile(const QString &path, std::string_view text);

// For the Xor code file, which follows every keystroke of a coded text:
// the same replacement without waiting for the disk.
bool replaceTextFile(const QString &path, std::string_view text);
