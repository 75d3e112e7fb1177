#pragma once
// One run of zakrutnik-kod: reads the inputs in pieces, codes them and writes
// the result.

#include "cli/command.h"
#include "cli/options.h"

#include <cstddef>

namespace zk::cli {

// The piece size when ZAKRUTNIK_KOD_PIECE_SIZE does not set another (tests
// set tiny pieces so that sequences fall across piece ends).
inline constexpr std::size_t kDefaultPieceSize = std::size_t{1} << 18;

// Runs the coder; messages go to streams.err. Returns the exit status:
// 0 done, 1 a coding failure or a file that cannot be read or written.
int runCoder(const Options &options, std::size_t pieceSize, const Streams &streams);

} // namespace zk::cli
