#pragma once

#include <QtGlobal>

// The most characters the main text box holds.
inline constexpr int kTextBoxLimit = 32766;

// The largest file the program opens into the text box: a full text box and
// the line end that writing put after it.
inline constexpr qint64 kLargestFile = 32768;
