#include "files/Printing.h"

#include "app/TextBox.h"

// Placeholder until the printing procedure lands; prints nothing.
void printText(Platform &, const std::string &, const QFont &) {}

void printTextBox(Platform &platform, const TextBox &source) { printText(platform, source.text(), source.font()); }
