#pragma once

#include <QString>

// Where the program finds its own files and keeps the user's.
struct AppPaths {
    QString programDir;  // the program's own files: skins, tips
    QString configDir;   // settings: <configDir>/<application>.ini
    QString dataDir;     // the Xor code file and the scratch file
    QString stateDir;    // the recovery copy of an unsaved text; empty: none is kept
    QString helpPage;    // the help page F1 and About open
    QString licenceFile; // the licence's full text, which the licence notice names

    // The freedesktop locations of the running user, and the program's files
    // as programFilesOf finds them for the running executable.
    static AppPaths forCurrentUser();
    // Where the program's own files are for an executable in exeDir: beside
    // it (a build tree), or as an installed tree has them in exeDir/../share.
    // The user's folders are left empty.
    static AppPaths programFilesOf(const QString &exeDir);

    QString programFile(const QString &name) const { return programDir + QLatin1Char('/') + name; }
    QString dataFile(const QString &name) const { return dataDir + QLatin1Char('/') + name; }
};
