#include "coding/XorCodeFile.h"

#include "app/AppPaths.h"

#include <QDir>

XorCodeFile::XorCodeFile(const AppPaths &paths)
    : m_folder(paths.dataDir), m_path(paths.dataFile(QStringLiteral("de.kod"))) {}

WriteOutcome XorCodeFile::write(std::string_view text) const {
    if (!QDir().mkpath(m_folder)) return {false, QStringLiteral("Priečinok sa nedá vytvoriť")};
    return replaceTextFile(m_path, text);
}

std::optional<std::string> XorCodeFile::read() const { return FileText(m_path); }
