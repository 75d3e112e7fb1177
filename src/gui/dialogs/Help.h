#pragma once

#include <QString>

class Platform;

// How an attempt to show a help file went.
enum class HelpLaunch {
    NoFile,   // no such file
    Opened,   // the desktop's handler took it
    NoViewer, // the file is there, but nothing could open it (no xdg-open, no browser)
};

// `LaunchHTMLHelp`: opens a help file with the desktop's handler for it. A
// relative name is looked for in the current working directory.
HelpLaunch LaunchHTMLHelp(Platform &platform, const QString &helpFile);
