// How often the code search finds the code of texts it has never seen, with
// the plain brute force (ranked by the share of letters and blanks) as the
// baseline, in the same run.
//
//     guess_bench [--seed N] NAME=FILE...
//
// Each FILE holds UTF-8 texts, one a line (bench/guess_bench.sh makes them
// from program translations the model was not made from). Every text is coded
// with a random code of each method, with random options, whole and in
// pieces of 6 to 11 and 12 to 29 characters from its start.

#include "core/ascii_coder.h"
#include "core/code_guess.h"
#include "core/cp1250.h"
#include "core/xor_coder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Counts for one name, method and length bucket: how often the code search (our) or the
// letter-share ranking (base) put the true code first or among the first three, and the certainty
// of the search's first guess, where sureWrong counts the Sure guesses naming a wrong code.
struct Tally {
    int texts = 0;
    int ourFirst = 0, ourThree = 0, baseFirst = 0, baseThree = 0;
    int sure = 0, sureWrong = 0, likely = 0, unsure = 0;
};

// Buckets is the number of buckets and sizes the tally arrays; kBucketNames follows the same
// order.
enum Bucket { Short, Middle, Long, Buckets };
const char *const kBucketNames[] = {"6-11", "12-29", ">=30"};

// Bytes of the code page 1250 text: 11 goes to Short, 12 and 29 to Middle, 30 to Long.
Bucket bucketOf(std::size_t length) { return length < 12 ? Short : length < 30 ? Middle : Long; }

// Looks at the first n codes only, or at all of them when there are fewer; an empty list gives
// false.
bool amongFirst(const std::vector<int> &codes, int code, std::size_t n) {
    return std::find(codes.begin(), codes.begin() + static_cast<long>(std::min(n, codes.size())), code) !=
           codes.begin() + static_cast<long>(std::min(n, codes.size()));
}

// One random source serves every run, so with a given seed and the same files the codes, options
// and piece lengths repeat.
struct Bench {
    std::mt19937 random;
    std::map<std::string, std::array<std::array<Tally, Buckets>, 2>> tallies; // name -> method -> bucket

    // Method 0 is ASCII and method 1 is Xor; each method gets up to 100 random codes and options,
    // and the first one that codes the text is kept.
    void run(const std::string &name, const std::string &plain) {
        for (int method = 0; method < 2; ++method) {
            std::string coded;
            int code = 0;
            zk::GuessOptions options;
            options.method = method == 0 ? zk::CodingMethod::Ascii : zk::CodingMethod::Xor;
            options.count = 3;
            for (int attempt = 0; attempt < 100 && coded.empty(); ++attempt) {
                if (method == 0) {
                    // Draws from -255 to 254, then moves 0 and above up by one, so 0 becomes 1 and
                    // 254 becomes 255: the code lies in -255..-1 or 1..255, never 0.
                    code = std::uniform_int_distribution<int>(-255, 254)(random);
                    if (code >= 0) ++code;
                    const zk::AsciiEncodeOptions o{.enterPlain = (random() & 1) != 0,
                                                   .eofProtection = (random() & 1) != 0,
                                                   .autoNedekodovat = (random() & 1) != 0};
                    auto r = zk::asciiEncode(plain, code, o);
                    if (r.ok()) coded = std::move(r.text);
                } else {
                    // Unlike ASCII, 0 is among the Xor codes drawn.
                    code = std::uniform_int_distribution<int>(-500, 500)(random);
                    auto r = zk::xorEncode(plain, code, (random() & 1) != 0);
                    // A first character equal to the code cannot be decoded at all.
                    if (r.ok() && zk::xorDecode(r.text, code).ok()) coded = std::move(r.text);
                }
            }
            if (coded.empty()) continue; // no code can code this text (ASCII: bytes at both ends)
            // The bucket follows the length of the text coded, so a whole text of 8 bytes counts
            // among the 6-11 pieces.
            Tally &t = tallies[name][method][bucketOf(plain.size())];
            ++t.texts;
            // Both rankings get the same options, so their top three compare directly.
            const auto ours = zk::guessCodes(coded, options);
            std::vector<int> ourCodes;
            for (const auto &g : ours) ourCodes.push_back(g.code);
            const auto base = zk::rankByLetterShare(coded, options);
            t.ourFirst += amongFirst(ourCodes, code, 1);
            t.ourThree += amongFirst(ourCodes, code, 3);
            t.baseFirst += amongFirst(base, code, 1);
            t.baseThree += amongFirst(base, code, 3);
            // Only the first guess's certainty is counted; an empty list counts as unsure.
            if (!ours.empty()) {
                switch (ours.front().certainty) {
                case zk::GuessCertainty::Sure:
                    ++t.sure;
                    if (ours.front().code != code) ++t.sureWrong;
                    break;
                case zk::GuessCertainty::Likely: ++t.likely; break;
                case zk::GuessCertainty::Unsure: ++t.unsure; break;
                }
            } else {
                ++t.unsure;
            }
        }
    }
};

// With no texts the share is 0 rather than a division by zero.
double percent(int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

} // namespace

// All arguments are read before the seed is applied; "--seed" with nothing after it falls through
// to the NAME=FILE check and ends in the usage message.
int main(int argc, char **argv) {
    unsigned seed = 2026;
    Bench bench;
    std::vector<std::pair<std::string, std::string>> files;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--seed" && k + 1 < argc) {
            seed = static_cast<unsigned>(std::stoul(argv[++k]));
            continue;
        }
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::cerr << "usage: guess_bench [--seed N] NAME=FILE...\n";
            return 2;
        }
        files.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
    bench.random.seed(seed);
    for (const auto &[name, path] : files) {
        std::ifstream in(path);
        if (!in) {
            std::cerr << path << ": cannot read\n";
            return 1;
        }
        for (std::string line; std::getline(in, line);) {
            // Texts shorter than 6 bytes are skipped, since 6 is the shortest piece drawn.
            const std::string plain = zk::cp1250::fromUtf8(line);
            if (plain.size() < 6) continue;
            bench.run(name, plain);
            // If the text is shorter than the length drawn, substr returns the whole text: with 8
            // bytes and a draw of 10, the same text is run a second time.
            const std::size_t shortLength = std::uniform_int_distribution<std::size_t>(6, 11)(bench.random);
            bench.run(name, plain.substr(0, shortLength));
            if (plain.size() >= 12) {
                const std::size_t middle = std::uniform_int_distribution<std::size_t>(12, 29)(bench.random);
                bench.run(name, plain.substr(0, middle));
            }
        }
    }

    std::printf("%-10s %-6s %-6s %7s | %9s %9s | %9s %9s | %6s %6s %6s %6s\n", "texts", "method", "length", "count",
                "ours 1st", "ours top3", "base 1st", "base top3", "isté", "wrong", "pravd.", "neisté");
    // Names come out in the map's sorted order; buckets with no texts print no row.
    for (const auto &[name, methods] : bench.tallies)
        for (int method = 0; method < 2; ++method)
            for (int b = 0; b < Buckets; ++b) {
                const Tally &t = methods[method][b];
                if (t.texts == 0) continue;
                std::printf("%-10s %-6s %-6s %7d | %8.2f%% %8.2f%% | %8.2f%% %8.2f%% | %6d %6d %6d %6d\n",
                            name.c_str(), method == 0 ? "ASCII" : "Xor", kBucketNames[b], t.texts,
                            percent(t.ourFirst, t.texts), percent(t.ourThree, t.texts), percent(t.baseFirst, t.texts),
                            percent(t.baseThree, t.texts), t.sure, t.sureWrong, t.likely, t.unsure);
            }
    return 0;
}
