#pragma once
// One run of zakrutnik-kod: reads the inputs in pieces, codes them and writes
// the result.

#include "cli/command.h"
#include "cli/options.h"

#include <cstddef>
#include <string>

namespace zk::cli {

// The piece size when ZAKRUTNIK_KOD_PIECE_SIZE does not set another (tests
// set tiny pieces so that sequences fall across piece ends).
inline constexpr std::size_t kDefaultPieceSize = std::size_t{1} << 18;

// The beginning of the one input, read before the coder runs (guess reads it
// to find the code), and where the rest comes from.
struct ReadAhead {
    std::string bytes;
    int fd = -1;        // open on the input after `bytes`; the caller closes it
    bool ended = false; // `bytes` is all of the input
};

// Runs the coder; messages go to streams.err. Returns the exit status:
// 0 done, 1 a coding failure or a file that cannot be read or written.
// With `readAhead`, the input (options.inputs holds one) starts with its bytes.
int runCoder(const Options &options, std::size_t pieceSize, const Streams &streams,
             const ReadAhead *readAhead = nullptr);

} // namespace zk::cli
