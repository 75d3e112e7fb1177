#pragma once
// zakrutnik-kod as a function: the whole command, from its arguments to its
// exit status, on the streams it is given. main() adds what belongs to the
// process (the locale, the environment, signals); the tests call this in the
// test process.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace zk::cli {

// Where the command reads, writes and complains.
struct Streams {
    int in;             // standard input, for "-" and no input file
    int out;            // standard output, for "-o -" and no -o
    std::ostream &err;  // messages, one line each
};

struct Environment {
    char decimalSeparator = '.';  // of the code
    std::size_t pieceSize;        // bytes read at a time
};

// Runs the command line after the program name. Returns the exit status:
// 0 done, 1 a coding or file failure, 2 a command line that cannot be run.
int runCommand(const std::vector<std::string> &args, const Environment &environment, const Streams &streams);

} // namespace zk::cli
