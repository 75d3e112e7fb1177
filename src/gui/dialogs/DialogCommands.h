#pragma once

class Form1;

// The commands that open the auxiliary windows.
void installDialogCommands(Form1 &form);
