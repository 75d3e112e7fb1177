#pragma once

#include <QIcon>

// The program's icon: the desktop's installed one (its theme may restyle
// it), else the copy built into the program.
QIcon programIcon();
