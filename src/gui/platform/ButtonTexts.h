#pragma once

#include <QString>

// The captions a Slovak desktop gives the buttons of its questions and
// message boxes, each with the letter that Alt presses it by.
namespace button_text {

inline QString ok() { return QStringLiteral("&OK"); }
inline QString yes() { return QStringLiteral("&Áno"); }
inline QString no() { return QStringLiteral("&Nie"); }
inline QString cancel() { return QStringLiteral("&Zrušiť"); }

} // namespace button_text
