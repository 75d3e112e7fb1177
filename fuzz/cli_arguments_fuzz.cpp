// Fuzz target for zakrutnik-kod's command line: any arguments give options
// that can be run, a request, or one usage error; options that can be run
// hold a code in its range and only options that belong together, and
// written out again in the plainest spelling they parse to the same options.
//
// Input: a byte that picks the decimal separator, then the arguments,
// separated by zero bytes.

#include "fuzz_check.h"

#include "cli/options.h"
#include "core/coding_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zk::cli::Direction;
using zk::cli::Method;
using zk::cli::Options;

bool same(const Options &a, const Options &b) {
    return a.direction == b.direction && a.method == b.method && a.codeText == b.codeText &&
           (a.code == b.code) && a.enter == b.enter && a.eof == b.eof && a.nedekodovat == b.nedekodovat &&
           a.simple == b.simple && a.check == b.check && a.utf8 == b.utf8 && a.inputs == b.inputs &&
           a.output == b.output && a.top == b.top && a.decodeBest == b.decodeBest;
}

// The options in the plainest spelling: every value after "=", the inputs
// after "--".
std::vector<std::string> spelled(const Options &o) {
    const bool guess = o.direction == Direction::Guess;
    std::vector<std::string> args{o.direction == Direction::Encode ? "encode" : guess ? "guess" : "decode"};
    if (guess) {
        args.push_back(o.method == Method::Ascii ? "--ascii" : "--xor");
        args.push_back("--top=" + std::to_string(o.top));
        if (o.decodeBest) args.push_back("--decode");
    } else {
        args.push_back((o.method == Method::Ascii ? "--ascii=" : "--xor=") + o.codeText);
    }
    if (o.enter) args.push_back("--enter");
    if (o.eof) args.push_back("--eof");
    if (o.nedekodovat) args.push_back("--nedekodovat");
    if (o.simple) args.push_back("--simple");
    if (o.check) args.push_back("--check");
    if (o.utf8) args.push_back("--utf8");
    if (o.output != "-") args.push_back("--output=" + o.output);
    args.push_back("--");
    args.insert(args.end(), o.inputs.begin(), o.inputs.end());
    return args;
}

void checkOptions(const Options &o, char separator) {
    const bool encode = o.direction == Direction::Encode;
    const bool ascii = o.method == Method::Ascii;
    // guess looks for the code, so it has none.
    if (o.direction == Direction::Guess) {
        ZKFUZZ_REQUIRE(o.codeText.empty());
        ZKFUZZ_REQUIRE(o.top >= 1 && o.top <= 1001);
        ZKFUZZ_REQUIRE(o.inputs.size() == 1);
    } else {
        ZKFUZZ_REQUIRE(ascii ? zk::isValidAsciiCode(o.code) : zk::isValidXorCode(o.code));
        ZKFUZZ_REQUIRE(o.top == 5 && !o.decodeBest);
    }
    ZKFUZZ_REQUIRE(!o.inputs.empty());
    ZKFUZZ_REQUIRE(!o.output.empty());
    ZKFUZZ_REQUIRE(encode || (!o.enter && !o.check && !o.eof && !o.nedekodovat));
    ZKFUZZ_REQUIRE(ascii || (!o.eof && !o.nedekodovat && !o.simple));
    ZKFUZZ_REQUIRE(!encode || !o.simple);

    const auto again = zk::cli::parseArguments(spelled(o), separator);
    const auto *parsed = std::get_if<Options>(&again);
    ZKFUZZ_REQUIRE(parsed != nullptr);
    ZKFUZZ_REQUIRE(same(*parsed, o));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zkfuzz::Input input(data, size);
    if (!input.has(1)) return 0;
    const char separator = (input.byte() & 1) ? ',' : '.';
    std::vector<std::string> args;
    const std::string_view rest = input.rest();
    if (!rest.empty()) {
        std::size_t start = 0;
        for (std::size_t zero; (zero = rest.find('\0', start)) != std::string_view::npos; start = zero + 1)
            args.emplace_back(rest.substr(start, zero - start));
        args.emplace_back(rest.substr(start));
    }

    const auto result = zk::cli::parseArguments(args, separator);
    // The same arguments, the same answer.
    const auto again = zk::cli::parseArguments(args, separator);
    ZKFUZZ_REQUIRE(result.index() == again.index());
    if (const auto *options = std::get_if<Options>(&result)) {
        ZKFUZZ_REQUIRE(same(*options, std::get<Options>(again)));
        checkOptions(*options, separator);
    } else if (const auto *error = std::get_if<zk::cli::UsageError>(&result)) {
        ZKFUZZ_REQUIRE(!error->message.empty());
        ZKFUZZ_REQUIRE(error->message == std::get<zk::cli::UsageError>(again).message);
    }
    return 0;
}
