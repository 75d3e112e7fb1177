#pragma once

#include <QString>

#include <string>
#include <string_view>

// Every conversion between the program's code page 1250 bytes and Qt's text.
// A character the code page lacks becomes "?": a surrogate pair (one
// character) is one "?", and so is a surrogate without its partner, which
// never swallows the character after it. The five bytes the code page leaves
// undefined stand for the C1 controls of the same number, so they survive.

// Each character its byte; line ends stay as they are.
std::string toBytes(const QString &text);
QString fromBytes(std::string_view bytes);

// The text as the box shows it: a CR LF pair is a line break ('\n'), the
// other control codes but the tab are their pictures (U+2400.., U+2421 for 127).
QString toDisplay(std::string_view bytes);
// One byte as shown (a tab is itself).
QChar displayChar(unsigned char byte);

// Text that comes into the box (typed, pasted, dropped, from an input method
// or through accessibility): any line end (CR LF, CR, LF, the Unicode line
// and paragraph separators) becomes CR LF, a control picture its code.
// `unknown`, when given, counts the characters that became "?".
std::string fromDisplay(const QString &text, int *unknown = nullptr);

// The bytes as plain text for other programs: a CR LF pair is '\n', the
// control codes are themselves.
QString toPlainText(std::string_view bytes);
