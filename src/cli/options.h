#pragma once
// The command line of zakrutnik-kod.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zk::cli {

// Guess: find the code of a coded text (no code given).
enum class Direction { Encode, Decode, Guess };
enum class Method { Ascii, Xor };

struct Options {
    Direction direction = Direction::Encode;
    Method method = Method::Ascii;
    std::string codeText;     // the code exactly as typed: the code marker holds it
    double code = 0.0;        // its value
    bool enter = false;       // --enter
    bool eof = false;         // --eof
    bool nedekodovat = false; // --nedekodovat
    bool simple = false;      // --simple
    bool check = false;       // --check: refuse a coding that does not decode back
    bool utf8 = false;        // --utf8
    std::size_t top = 5;      // guess --top: how many codes to list
    bool decodeBest = false;  // guess --decode: decode with the best code instead of listing
    std::vector<std::string> inputs;  // "-" is standard input; none means standard input
    std::string output = "-";         // "-" is standard output
};

enum class Request { Help, Version };

// A command line that cannot be run, with the one line that says why.
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<Options, Request, UsageError>;

// Reads the arguments after the program name. Numbers are read with the
// given decimal separator.
ParseResult parseArguments(const std::vector<std::string> &args, char decimalSeparator);

// The text of --help and of --version.
std::string helpText();
std::string versionText();

} // namespace zk::cli
