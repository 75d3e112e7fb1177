#pragma once

#include <QFont>

// Makes Tahoma available: when the system has no face of that name, the
// Tahoma-compatible face of the wine fonts package is registered for the program.
void registerFallbackFonts();

// The design font of the main window's labels and text box: Tahoma 8.25 pt.
QFont designTextFont();
