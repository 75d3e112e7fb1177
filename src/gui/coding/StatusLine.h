#pragma once

#include "coding/CodingState.h"

#include <QString>

class MainWindow;

// The status line (statusLine): the code in force, or that the text is plain.
namespace status_line {

// "ASCII kód: " or "Xor kód: " for the method.
QString prefix(CodingState::Method method);
// "ASCII kód: nezakódované" / "Xor kód: nezakódované".
QString plain(CodingState::Method method);

// The plain state's line for the method in force (none while no method is chosen).
void showPlain(MainWindow &form, const CodingState &coding);
// The code in force: the prefix and the code as typed.
void showCode(MainWindow &form, const CodingState &coding);

} // namespace status_line
