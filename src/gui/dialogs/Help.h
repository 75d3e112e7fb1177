#pragma once

#include <QString>

class Platform;

// `LaunchHTMLHelp`: opens a help file with the desktop's handler for it. A
// relative name is looked for in the current working directory. False when
// there is no such file or nothing could open it.
bool LaunchHTMLHelp(Platform &platform, const QString &helpFile);
