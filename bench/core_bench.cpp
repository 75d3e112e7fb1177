// Coding a full text box (32766 characters) with each method and pass, and
// the text tools over the same text.
// Bytes per second count the plain text, so the figures compare directly.

#include "core/ascii_coder.h"
#include "core/blank_lines.h"
#include "core/diacritics.h"
#include "core/letter_case.h"
#include "core/search.h"
#include "core/xor_coder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kTextBoxLimit = 32766;
constexpr double kAsciiCode = -12;
constexpr double kXorCode = 123;

// Slovak-looking text in code page 1250: lower-case words with diacritics,
// capitals, punctuation and CR LF line ends about every 70 characters.
std::string plainText() {
    static const std::string_view letters = "aaaeeeiiooouuubcddklmnnprrsstvyz"
                                            "\xE1\xE4\xE8\xEF\xE9\xED\xBE\xE5\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E";
    std::mt19937 rng(1250);
    std::string s;
    std::size_t lineLength = 0;
    while (s.size() < kTextBoxLimit) {
        const std::size_t word = 1 + rng() % 9;
        for (std::size_t k = 0; k < word; ++k) {
            char c = letters[rng() % letters.size()];
            if (k == 0 && rng() % 8 == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            s += c;
        }
        lineLength += word + 1;
        if (rng() % 10 == 0) s += ',';
        if (lineLength > 70) {
            s += ".\r\n";
            lineLength = 0;
        } else {
            s += ' ';
        }
    }
    s.resize(kTextBoxLimit);
    return s;
}

const std::string &plain() {
    static const std::string text = plainText();
    return text;
}

// The window moves its progress bar from the callback; count the calls so
// that the callback is not optimised away.
std::size_t progressCalls = 0;
const zk::ProgressFn kProgress = [](std::size_t) { ++progressCalls; };

// A benchmark of a failing run would measure the wrong thing.
bool usable(benchmark::State &state, const zk::CodingResult &r) {
    if (!r.ok()) state.SkipWithError("the text cannot be coded with this code");
    return r.ok();
}

void finish(benchmark::State &state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(plain().size()));
}

void BM_AsciiEncode(benchmark::State &state) {
    const zk::AsciiEncodeOptions options{.enterPlain = true, .eofProtection = true, .autoNedekodovat = true};
    if (!usable(state, zk::asciiEncode(plain(), kAsciiCode, options))) return;
    for (auto _ : state) {
        auto r = zk::asciiEncode(plain(), kAsciiCode, options, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_AsciiEncode);

void BM_AsciiDecodeFull(benchmark::State &state) {
    const std::string coded = zk::asciiEncode(plain(), kAsciiCode, {.enterPlain = true}).text;
    if (!usable(state, zk::asciiDecodeFull(coded, kAsciiCode, "-12"))) return;
    for (auto _ : state) {
        auto r = zk::asciiDecodeFull(coded, kAsciiCode, "-12", kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_AsciiDecodeFull);

void BM_AsciiDecodeSimple(benchmark::State &state) {
    const std::string coded = zk::asciiEncode(plain(), kAsciiCode, {.enterPlain = true}).text;
    if (!usable(state, zk::asciiDecodeSimple(coded, kAsciiCode))) return;
    for (auto _ : state) {
        auto r = zk::asciiDecodeSimple(coded, kAsciiCode, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_AsciiDecodeSimple);

void BM_XorEncode(benchmark::State &state) {
    if (!usable(state, zk::xorEncode(plain(), kXorCode, true))) return;
    for (auto _ : state) {
        auto r = zk::xorEncode(plain(), kXorCode, true, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_XorEncode);

void BM_XorDecode(benchmark::State &state) {
    // As read back from the code file: the coded text and a line end.
    const std::string source = zk::xorEncode(plain(), kXorCode, true).text + "\r\n";
    state.counters["source_bytes"] = static_cast<double>(source.size());
    if (!usable(state, zk::xorDecode(source, kXorCode))) return;
    for (auto _ : state) {
        auto r = zk::xorDecode(source, kXorCode, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_XorDecode);

// --- Text tools -------------------------------------------------------------

// The baseline of the byte-conversion tools: a copy of the text and a plain
// lookup in a 256-byte table for each byte, the least such a tool can do.
void BM_ByteTableBaseline(benchmark::State &state) {
    // Contents the compiler cannot see, so that it looks bytes up as the
    // tools do instead of computing them.
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b ^ 0x20);
    benchmark::DoNotOptimize(table);
    const unsigned char *lookup = table.data();
    benchmark::DoNotOptimize(lookup);
    for (auto _ : state) {
        std::string out(plain());
        for (char &c : out) c = static_cast<char>(lookup[static_cast<unsigned char>(c)]);
        benchmark::DoNotOptimize(out);
    }
    finish(state);
}
BENCHMARK(BM_ByteTableBaseline);

void BM_OdstDiak(benchmark::State &state) {
    for (auto _ : state) {
        auto r = zk::OdstDiak(plain());
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_OdstDiak);

void BM_ToUpperCase(benchmark::State &state) {
    for (auto _ : state) {
        auto r = zk::toUpperCase(plain());
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_ToUpperCase);

void BM_ToLowerCase(benchmark::State &state) {
    for (auto _ : state) {
        auto r = zk::toLowerCase(plain());
        benchmark::DoNotOptimize(r);
    }
    finish(state);
}
BENCHMARK(BM_ToLowerCase);

// The plain text with blank lines between its lines: empty ones, spaces, tabs.
const std::string &withBlankLines() {
    static const std::string text = [] {
        static const std::string_view blanks[] = {"", "   ", "\t\t", " "};
        std::string s;
        std::size_t k = 0;
        for (std::size_t from = 0; s.size() < kTextBoxLimit;) {
            const std::size_t end = plain().find("\r\n", from);
            if (end == std::string::npos) break;
            s.append(plain(), from, end + 2 - from);
            s.append(blanks[k++ % 4]).append("\r\n");
            from = end + 2;
        }
        s.resize(kTextBoxLimit);
        return s;
    }();
    return text;
}

void BM_RemoveBlankLines(benchmark::State &state) {
    for (auto _ : state) {
        auto r = zk::removeBlankLines(withBlankLines());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(withBlankLines().size()));
}
BENCHMARK(BM_RemoveBlankLines);

// A forwards search from the start that finds nothing compares every position.
void searchMiss(benchmark::State &state, const std::string &text, std::string_view term, zk::SearchDirection direction,
                bool caseSensitive) {
    const std::size_t caret = direction == zk::SearchDirection::Forwards ? 0 : text.size() - 2;
    const zk::SearchRequest request{text, term, caret, 0, direction, caseSensitive};
    if (zk::findText(request).outcome != zk::SearchOutcome::NotFound) {
        state.SkipWithError("the term is in the text");
        return;
    }
    for (auto _ : state) {
        auto r = zk::findText(request);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_SearchForwardsMiss(benchmark::State &state) {
    searchMiss(state, plain(), "zakrutnik", zk::SearchDirection::Forwards, true);
}
BENCHMARK(BM_SearchForwardsMiss);

void BM_SearchForwardsMissAnyCase(benchmark::State &state) {
    searchMiss(state, plain(), "Zakrutnik", zk::SearchDirection::Forwards, false);
}
BENCHMARK(BM_SearchForwardsMissAnyCase);

void BM_SearchForwardsMissOneLetter(benchmark::State &state) {
    searchMiss(state, plain(), "q", zk::SearchDirection::Forwards, false);
}
BENCHMARK(BM_SearchForwardsMissOneLetter);

// Worst case for a rescan per candidate: the text is one letter over and
// over, and the term is a long run of it after another letter, so every
// candidate matches far before it fails. Linear search keeps the speed above.
const std::string &sameLetter() {
    static const std::string text(kTextBoxLimit, 'a');
    return text;
}
const std::string &longNearMiss() {
    static const std::string term = "b" + std::string(1000, 'a');
    return term;
}
const std::string &longNearMissReversed() {
    static const std::string term = std::string(1000, 'a') + "b";
    return term;
}

void BM_SearchForwardsMissWorstCase(benchmark::State &state) {
    searchMiss(state, sameLetter(), longNearMiss(), zk::SearchDirection::Forwards, true);
}
BENCHMARK(BM_SearchForwardsMissWorstCase);

void BM_SearchBackwardsMissWorstCase(benchmark::State &state) {
    searchMiss(state, sameLetter(), longNearMissReversed(), zk::SearchDirection::Backwards, true);
}
BENCHMARK(BM_SearchBackwardsMissWorstCase);

} // namespace

BENCHMARK_MAIN();
