#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QStandardPaths>

AppPaths AppPaths::forCurrentUser() {
    AppPaths paths;
    paths.programDir = QCoreApplication::applicationDirPath();
    paths.configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Zakrutnik");
    paths.dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zakrutnik");
    return paths;
}
