#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

AppPaths AppPaths::programFilesOf(const QString &exeDir) {
    AppPaths paths;
    // A build tree keeps the program's files beside the executable: the
    // skins, the tips, the help page Nápoveda.html and LICENSE. An installed
    // tree keeps them as Debian lays a package out: the skins and tips in
    // <prefix>/share/Zakrutnik, the help page (napoveda.html, as document
    // names are plain ASCII there) and the licence (the package's copyright
    // file) in <prefix>/share/doc/zakrutnik.
    // Without either the executable's folder stays, so a missing skin is
    // reported against it.
    const QDir dir(exeDir);
    const QString sharedDir = QDir::cleanPath(dir.filePath(QStringLiteral("../share/Zakrutnik")));
    const bool besideExe = QFileInfo::exists(dir.filePath(QStringLiteral("Skin1.skn")));
    const bool installed = !besideExe && QFileInfo(sharedDir).isDir();
    paths.programDir = installed ? sharedDir : dir.path();
    if (installed) {
        const QString docDir = QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/zakrutnik")));
        paths.helpPage = docDir + QStringLiteral("/napoveda.html");
        paths.licenceFile = docDir + QStringLiteral("/copyright");
    } else {
        paths.helpPage = dir.filePath(QStringLiteral("Nápoveda.html"));
        paths.licenceFile = dir.filePath(QStringLiteral("LICENSE"));
    }
    return paths;
}

AppPaths AppPaths::forCurrentUser() {
    AppPaths paths = programFilesOf(QCoreApplication::applicationDirPath());
    paths.configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Zakrutnik");
    paths.dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zakrutnik");
    // $XDG_STATE_HOME (Qt before 6.7 has no name for it); a relative one is
    // invalid and ignored, as the base directory rules say.
    QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!state.startsWith(QLatin1Char('/'))) state = QDir::homePath() + QStringLiteral("/.local/state");
    paths.stateDir = state + QStringLiteral("/zakrutnik");
    return paths;
}
