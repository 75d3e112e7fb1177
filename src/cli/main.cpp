// zakrutnik-kod: Zakrutnik's coders on the command line, for scripts and for
// files of any size.

#include "cli/coder_run.h"
#include "cli/command.h"
#include "cli/output.h"

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The decimal separator for the code: LC_NUMERIC's, as the window reads the
// code in the system's number format; '.' in the C locale.
char decimalSeparator() {
    std::setlocale(LC_NUMERIC, "");
    const char *point = std::localeconv()->decimal_point;
    const char separator = point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
    // Nothing else may depend on the locale from here on.
    std::setlocale(LC_NUMERIC, "C");
    return static_cast<unsigned char>(separator) < 0x80 ? separator : '.';
}

std::size_t pieceSize() {
    const char *set = std::getenv("ZAKRUTNIK_KOD_PIECE_SIZE");
    if (set == nullptr) return zk::cli::kDefaultPieceSize;
    char *end = nullptr;
    const unsigned long long size = std::strtoull(set, &end, 10);
    if (end == set || *end != '\0' || size == 0 || size > (std::size_t{1} << 30)) return zk::cli::kDefaultPieceSize;
    return static_cast<std::size_t>(size);
}

} // namespace

int main(int argc, char **argv) {
    zk::cli::removeTemporaryOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const zk::cli::Environment environment{.decimalSeparator = decimalSeparator(), .pieceSize = pieceSize()};
    return zk::cli::runCommand(args, environment, {STDIN_FILENO, STDOUT_FILENO, std::cerr});
}
