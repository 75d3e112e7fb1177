#include "dialogs/DialogCommands.h"

void installDialogCommands(Form1 &) {}
