#pragma once

#include "files/TextFiles.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

struct AppPaths;

// The Xor code file "de.kod" in the program's data folder: encoding with the
// Xor method writes the coded text there, the text-change step keeps it in
// step with an Xor-coded text box, and decoding in mode 1 reads it back.
class XorCodeFile {
public:
    explicit XorCodeFile(const AppPaths &paths);

    const QString &path() const { return m_path; }
    // The text and a CR LF, replacing the file; creates the folder when missing.
    WriteOutcome write(std::string_view text) const;
    // The whole file, byte for byte; nothing when it is missing or unreadable.
    std::optional<std::string> read() const;

private:
    QString m_folder;
    QString m_path;
};
