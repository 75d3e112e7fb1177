#pragma once

class Form1;

// Attaches the window's Load and Unload steps.
void installStartup(Form1 &form);
