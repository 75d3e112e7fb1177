#pragma once

#include "coding/CodingState.h"

#include <QString>

#include <optional>

class Platform;

// The code prompt of encoding, decoding and automatic coding: the input box,
// the reading of the typed code and the refusal of a code that cannot be
// used. The code is kept as typed (typedCode) and read as a number where
// the coders need one.

// What the code is asked for; the prompt's texts and checks follow from it.
enum class CodePurpose {
    Encode,   // in range for the method
    Decode,   // a number; the coder itself refuses what it cannot decode with
    AutoCode, // an ASCII code in range
};

struct CodeAnswer {
    enum class Kind { Cancelled, Refused, Accepted };
    Kind kind = Kind::Cancelled;
    double code = 0; // when accepted
};

// Asks for a code for the method (AutoCode asks for an ASCII code whatever
// the method). The typed text becomes the code in force, even when it is
// empty (Cancel) or refused. Says nothing itself: a refusal is said by
// sayCodeRefused once the caller has put back what it changed.
CodeAnswer askCode(Platform &platform, CodingState &coding, CodePurpose purpose, CodingState::Method method);

// "Neplatný ASCII kód!" or "Neplatný Xor kód!".
void sayCodeRefused(Platform &platform, CodingState::Method method);

// The typed code as a number in the system's number format; nothing when it
// is not a number at all. The codes' ranges: zk::isValidAsciiCode and
// zk::isValidXorCode.
std::optional<double> readCode(const QString &typed);
