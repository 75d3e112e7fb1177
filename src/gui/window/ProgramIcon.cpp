/*
 * Collects the bundled pictures into one icon, which is returned only when the theme lacks the
 * named one.
 */
#include "window/ProgramIcon.h"

QIcon programIcon() {
    QIcon builtIn;
    // Each picture is registered at its own size, so Qt can pick the closest one for each use.
    for (int size : {16, 32, 48, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/apps/zakrutnik.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("zakrutnik"), builtIn);
}
