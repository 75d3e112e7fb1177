#pragma once

#include "core/text_edit.h"

#include <QString>

#include <string>

class TextBox;

// Puts the result of a selection command into the text box: only the
// selected part is replaced (one change through the text-change step, the
// view stays where it is), then the command's selection is made.
void applySelectionEdit(TextBox &box, const zk::SelectionEdit &edit);

// A text from the desktop (a time, a date) as code page bytes: the locale's
// special spaces become plain spaces, what the code page lacks becomes "?".
std::string desktopTextToBytes(const QString &text);
