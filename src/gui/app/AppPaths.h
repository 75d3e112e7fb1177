#pragma once

#include <QString>

// Where the program finds its own files and keeps the user's.
struct AppPaths {
    QString programDir; // the folder of the executable: skins, tips
    QString configDir;  // settings: <configDir>/<application>.ini
    QString dataDir;    // the Xor code file and the scratch file
    QString stateDir;   // the recovery copy of an unsaved text; empty: none is kept

    // The freedesktop locations of the running user and the executable's folder.
    static AppPaths forCurrentUser();

    QString programFile(const QString &name) const { return programDir + QLatin1Char('/') + name; }
    QString dataFile(const QString &name) const { return dataDir + QLatin1Char('/') + name; }
};
