#include "coding/XorCodeFile.h"

#include "app/AppPaths.h"

#include <QFileInfo>


XorCodeFile::XorCodeFile(const AppPaths &paths)
    : m_folder(paths.dataDir), m_path(paths.dataFile(QStringLiteral("de.kod"))) {}

WriteOutcome XorCodeFile::write(std::string_view text) const {
    // This follows every keystroke of a coded text: the folder is made only
    // when a write finds it missing.
    if (WriteOutcome written = replaceTextFile(m_path, text); written || QFileInfo::exists(m_folder)) return written;
    if (WriteOutcome folder = makeFolder(m_folder); !folder) return folder;
    return replaceTextFile(m_path, text);
}

std::optional<std::string> XorCodeFile::read() const { return FileText(m_path); }
