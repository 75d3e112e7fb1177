#pragma once

class Form1;

// Skins, the text box's font and colours, and the layout options.
void installAppearanceCommands(Form1 &form);
