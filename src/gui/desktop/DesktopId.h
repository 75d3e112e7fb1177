#pragma once

#include <QString>

// The program's id on the desktop ("org.example.zakrutnik"): the name of its
// desktop entry and icon, and its Wayland app id. CMake's ZAKRUTNIK_APP_ID
// gives it, so the installed files and the running program agree.
QString desktopId();
