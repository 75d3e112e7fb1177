#pragma once

#include <QFont>

#include <string>

class Platform;
class TextBox;

// The printing procedure: asks for a printer through the platform's print
// dialog and prints one empty line, then `text` (code page 1250 bytes) in
// `font`'s name, size, bold and italic, always black, lines not wrapped
// (a line wider than the page is cut at the margin), new pages as needed.
// Cancel prints nothing and says nothing; a printer that cannot be used
// gets the program's warning.
void printText(Platform &platform, const std::string &text, const QFont &font);

// The same for a text box: its text in its font.
void printTextBox(Platform &platform, const TextBox &source);
