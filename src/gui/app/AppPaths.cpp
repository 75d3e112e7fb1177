#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

AppPaths AppPaths::forCurrentUser() {
    AppPaths paths;
    // A build tree keeps the program's files beside the executable; an
    // installed tree keeps them in <prefix>/share/Zakrutnik beside <prefix>/bin.
    // Without either the executable's folder stays, so a missing skin is
    // reported against it.
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const QString sharedDir = QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/Zakrutnik")));
    const bool besideExe = QFileInfo::exists(exeDir.filePath(QStringLiteral("Skin1.skn")));
    paths.programDir = !besideExe && QFileInfo(sharedDir).isDir() ? sharedDir : exeDir.path();
    paths.configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Zakrutnik");
    paths.dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zakrutnik");
    // $XDG_STATE_HOME (Qt before 6.7 has no name for it); a relative one is
    // invalid and ignored, as the base directory rules say.
    QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!state.startsWith(QLatin1Char('/'))) state = QDir::homePath() + QStringLiteral("/.local/state");
    paths.stateDir = state + QStringLiteral("/zakrutnik");
    return paths;
}
