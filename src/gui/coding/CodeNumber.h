#pragma once

#include "core/coding_types.h"

#include <QString>

#include <optional>

// The code the user types at a code prompt is kept as typed (cislo_kodu) and
// read as a number where the coders need one.

// The typed code as a number in the system's number format; nothing when it
// is not a number at all.
std::optional<double> readCode(const QString &typed);

// The codes' ranges: zk::isValidAsciiCode and zk::isValidXorCode.
