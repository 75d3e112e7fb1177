/*
 * Turns the argument list into one exit status. parseArguments gives a usage error, a help or
 * version request, or options. Options go to the guess search or to the coder, and both get the
 * piece size from the environment.
 */
#include "cli/command.h"

#include "cli/coder_run.h"
#include "cli/guess_run.h"
#include "cli/options.h"
#include "cli/output.h"

#include <cerrno>
#include <cstring>

namespace zk::cli {

int runCommand(const std::vector<std::string> &args, const Environment &environment, const Streams &streams) {
    const auto parsed = parseArguments(args, environment.decimalSeparator);
    // A usage error prints its one line and nothing else runs, even when the arguments also named
    // inputs.
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        streams.err << "zakrutnik-kod: " << error->message << '\n';
        return 2;
    }
    if (const auto *request = std::get_if<Request>(&parsed)) {
        // Help and version are the only output written here; both go to standard output whole or
        // not at all.
        const std::string text = *request == Request::Help ? helpText() : versionText();
        if (writeAll(streams.out, text)) return 0;
        // Help that did not arrive is a failure like any other output's.
        streams.err << "zakrutnik-kod: štandardný výstup: " << std::strerror(errno) << '\n';
        return 1;
    }
    const Options &options = std::get<Options>(parsed);
    // A guess run may itself end in the coder, through --decode, but it reaches the coder only
    // from inside runGuess.
    if (options.direction == Direction::Guess) return runGuess(options, environment.pieceSize, streams);
    return runCoder(options, environment.pieceSize, streams);
}

} // namespace zk::cli
