#include "coding/XorCodeFile.h"

#include "app/AppPaths.h"


XorCodeFile::XorCodeFile(const AppPaths &paths)
    : m_folder(paths.dataDir), m_path(paths.dataFile(QStringLiteral("de.kod"))) {}

WriteOutcome XorCodeFile::write(std::string_view text) const {
    if (WriteOutcome folder = makeFolder(m_folder); !folder) return folder;
    return replaceTextFile(m_path, text);
}

std::optional<std::string> XorCodeFile::read() const { return FileText(m_path); }
