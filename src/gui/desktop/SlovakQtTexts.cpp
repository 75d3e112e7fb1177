/*
 * A QTranslator that loads Qt's own Slovak catalogue and, when a lookup comes back empty, tries
 * again under the button box's context for platform-theme texts, then a short built-in table of
 * texts that catalogue lacks.
 */
#include "desktop/SlovakQtTexts.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

namespace {

// Texts of Qt's dialogs that its Slovak translation leaves English.
struct Missing {
    const char *context;
    const char *source;
    const char *slovak;
};
constexpr Missing kMissing[] = {
    {"QColorDialog", "&Pick Screen Color", "&Vybrať farbu z obrazovky"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Kurzor na %1, %2\nKlávesom Esc výber zrušíte"},
    {"QAbstractFileIconProvider", "Folder", "Priečinok"},
    {"QAbstractFileIconProvider", "Drive", "Jednotka"},
    {"QAbstractFileIconProvider", "Shortcut", "Odkaz"},
    {"QFileDialog", "Computer", "Počítač"},
};

} // namespace

bool SlovakQtTexts::load() {
    // Looks in Qt's translations folder for the qtbase catalogue of the Slovak (Slovakia) locale,
    // with "_" before the locale part of the file name.
    return QTranslator::load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString SlovakQtTexts::translate(const char *context, const char *sourceText, const char *disambiguation,
                                 int n) const {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    // An empty result means not found. The null checks keep strcmp away from a null context or
    // source.
    if (text.isEmpty() && context && std::strcmp(context, "QPlatformTheme") == 0)
        text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
    // Both context and source must match exactly. Anything else returns the text as found,
    // possibly empty, which leaves Qt's English.
    if (text.isEmpty() && context && sourceText)
        for (const Missing &m : kMissing)
            if (std::strcmp(context, m.context) == 0 && std::strcmp(sourceText, m.source) == 0)
                return QString::fromUtf8(m.slovak);
    return text;
}
