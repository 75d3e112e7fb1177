#include "window/ProgramIcon.h"

#include "desktop/DesktopId.h"

QIcon programIcon() {
    QIcon builtIn;
    for (int size : {16, 32, 48, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(desktopId()), QSize(size, size));
    return QIcon::fromTheme(desktopId(), builtIn);
}
