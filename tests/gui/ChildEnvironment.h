#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The environment of a program that a test starts: the caller's (its PATH,
// the sanitizers' options), but none of the caller's XDG_* variables, so that
// the program reads and writes only where the test puts it: an XDG_CACHE_HOME
// or XDG_CONFIG_HOME of the caller's would otherwise lead it to the caller's
// own folders.
inline QProcessEnvironment childEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList names = env.keys();
    for (const QString &name : names)
        if (name.startsWith(QLatin1String("XDG_"))) env.remove(name);
    return env;
}

// The same with the home folder and the user's XDG folders inside `home`.
inline QProcessEnvironment childEnvironment(const QString &home) {
    QProcessEnvironment env = childEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    return env;
}
