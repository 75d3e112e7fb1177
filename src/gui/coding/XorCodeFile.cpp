#include "coding/XorCodeFile.h"

#include "app/AppPaths.h"
#include "app/Form1.h"
#include "coding/TextFile.h"

#include <QDir>

XorCodeFile::XorCodeFile(const AppPaths &paths)
    : m_folder(paths.dataDir), m_path(paths.dataFile(QStringLiteral("de.kod"))) {}

bool XorCodeFile::write(std::string_view text) const {
    if (!QDir().mkpath(m_folder)) return false;
    return replaceTextFile(m_path, text);
}

std::optional<std::string> XorCodeFile::read() const { return Form1::FileText(m_path); }
