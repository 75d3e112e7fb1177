// Coding a full text box (32766 characters) with each method and pass.
// Bytes per second count the plain text, so the figures compare directly.

#include "core/ascii_coder.h"
#include "core/xor_coder.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
