#pragma once

#include <QString>

#include <optional>

// The code the user types at a code prompt is kept as typed (cislo_kodu) and
// read as a number where the coders need one.

// The typed code as a number in the system's number format; nothing when it
// is not a number at all.
std::optional<double> readCode(const QString &typed);

// The ASCII shift moves by -255..255; 0 would leave the text as it is.
bool isValidAsciiCode(double code);
// The Xor code is -500..500; 0 is allowed.
bool isValidXorCode(double code);
