/*
 * Makes a Tahoma face available and builds the window's design font. registerFallbackFonts adds
 * the wine Tahoma files only when no Tahoma family is known. designTextFont asks for Tahoma at
 * 8.25 pt, with fallback families after it.
 */
#include "desktop/Fonts.h"

#include <QFile>
#include <QFontDatabase>

void registerFallbackFonts() {
    // The name is matched case-insensitively, so any installed Tahoma stops the registration.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) return;
    for (const char *path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
                             "/usr/share/fonts/truetype/wine/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahomabd.ttf"}) {
        // Paths that do not exist are skipped, and the registration result is not checked.
        if (QFile::exists(QString::fromLatin1(path))) QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    }
}

QFont designTextFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    // Metric-compatible stand-ins when Tahoma itself cannot be had.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")});
    return font;
}
