#include "appearance/AppearanceCommands.h"

void installAppearanceCommands(Form1 &) {}
