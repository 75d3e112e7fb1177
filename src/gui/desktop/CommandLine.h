#pragma once

#include <QString>
#include <QStringList>

// What the program was asked for on its command line: a window with the
// named files (the first opened, the others added), or only an answer on
// the terminal. Names are made absolute against the starting folder, so they
// stay valid when they are handed to a copy that runs elsewhere.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    QStringList files;
    QString error; // for Action::Error: what was wrong, in Slovak

    // `arguments` starts with the program's own name, as argv does.
    static CommandLine parse(const QStringList &arguments, const QString &workingFolder);

    static QString helpText();
    static QString versionText();
};
