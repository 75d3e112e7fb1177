/*
 * Loads Qt's own Slovak texts for its base module and lets a text asked for under the
 * QPlatformTheme context fall back to the QDialogButtonBox context.
 */
#include "app/SlovakQtTexts.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

bool SlovakQtTexts::load() {
    return QTranslator::load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString SlovakQtTexts::translate(const char *context, const char *sourceText, const char *disambiguation,
                                 int n) const {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    // An empty result means no translation was found; the fallback keeps the same source text,
    // disambiguation and count.
    if (text.isEmpty() && context && std::strcmp(context, "QPlatformTheme") == 0)
        text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
    return text;
}
