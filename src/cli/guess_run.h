#pragma once
// zakrutnik-kod guess: finds the code of a coded input (core/code_guess.h)
// from its beginning, lists the best codes or decodes with the best one.

#include "cli/command.h"
#include "cli/options.h"

#include <cstddef>

namespace zk::cli {

// How much of the input the search reads: first this much, and more, up to
// the second figure, only while it is not sure.
inline constexpr std::size_t kGuessFirstLook = std::size_t{16} << 10;
inline constexpr std::size_t kGuessLongestLook = std::size_t{256} << 10;

// Returns the exit status: 0 a code reads as text, 1 none does (or a file
// or coding failure), as runCoder for --decode.
int runGuess(const Options &options, std::size_t pieceSize, const Streams &streams);

} // namespace zk::cli
