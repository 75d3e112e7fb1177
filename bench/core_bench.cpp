// Coding a full text box (32766 characters) with each method and pass, and
// the text tools over the same text, each figure also shown as a ratio
// against its baseline measured in the same run: a plain table lookup per
// byte for the byte-conversion coders and tools, a std::to_chars or
// std::from_chars loop for the Xor code.
// Bytes per second count the plain text, so the figures compare directly.
//
// Two texts: Slovak-looking words ("box"), and a text box of the system's
// documents as code page 1250 with CR LF ("docs": brackets, parentheses,
// mail addresses), read from the file ZAKRUTNIK_BENCH_DOCS names (made by
// bench/docs_corpus.sh); without it the "docs" figures are skipped.

#include "core/ascii_coder.h"
#include "core/blank_lines.h"
#include "core/diacritics.h"
#include "core/letter_case.h"
#include "core/search.h"
#include "core/stream_coders.h"
#include "core/xor_coder.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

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

// A text box of the documents' corpus, or nothing without one.
const std::string &docsText() {
    static const std::string text = [] {
        const char *path = std::getenv("ZAKRUTNIK_BENCH_DOCS");
        std::string s(kTextBoxLimit, '\0');
        std::ifstream in(path ? path : "", std::ios::binary);
        in.read(s.data(), static_cast<std::streamsize>(s.size()));
        s.resize(static_cast<std::size_t>(in.gcount()));
        return s;
    }();
    return text;
}

enum class Text { Box, Docs };

// The documents hold tabs and other control characters, which the shift by
// -12 cannot encode; they take the shift by 1 (bench/docs_corpus.sh leaves
// out byte 0xFF, the one it cannot).
double asciiCode(Text which) { return which == Text::Box ? kAsciiCode : 1.0; }
const char *asciiCodeText(Text which) { return which == Text::Box ? "-12" : "1"; }

// The text of a benchmark, or nothing (and the benchmark skipped).
const std::string *textOf(benchmark::State &state, Text which) {
    if (which == Text::Box) return &plain();
    if (docsText().size() < kTextBoxLimit) {
        state.SkipWithError("ZAKRUTNIK_BENCH_DOCS names no corpus of a text box or more (bench/docs_corpus.sh)");
        return nullptr;
    }
    return &docsText();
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

void finish(benchmark::State &state, const std::string &text = plain()) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_AsciiEncode(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    const zk::AsciiEncodeOptions options{.enterPlain = true, .eofProtection = true, .autoNedekodovat = true};
    if (!usable(state, zk::asciiEncode(*text, asciiCode(which), options))) return;
    for (auto _ : state) {
        auto r = zk::asciiEncode(*text, asciiCode(which), options, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_AsciiEncode, box, Text::Box);
BENCHMARK_CAPTURE(BM_AsciiEncode, docs, Text::Docs);

// The encoder in pieces as zakrutnik-kod runs it, without and with the check
// of its output that the command's round-trip watch builds on: the ratio of
// the two is what the check costs the encoder.
void asciiEncodeStream(benchmark::State &state, Text which, bool checked) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    if (!usable(state, zk::asciiEncode(*text, asciiCode(which), {}))) return;
    for (auto _ : state) {
        auto stream = checked ? zk::makeAsciiEncodeStream(asciiCode(which), {}, asciiCodeText(which))
                              : zk::makeAsciiEncodeStream(asciiCode(which), {});
        benchmark::DoNotOptimize(stream->write(*text));
        benchmark::DoNotOptimize(stream->decodesBack());
    }
    finish(state, *text);
}
void BM_AsciiEncodeStream(benchmark::State &state, Text which) { asciiEncodeStream(state, which, false); }
void BM_AsciiEncodeStreamChecked(benchmark::State &state, Text which) { asciiEncodeStream(state, which, true); }
// (Only the documents: the "box" text takes its line ends kept, which the
// check does not follow.)
BENCHMARK_CAPTURE(BM_AsciiEncodeStream, docs, Text::Docs);
BENCHMARK_CAPTURE(BM_AsciiEncodeStreamChecked, docs, Text::Docs);

void BM_AsciiDecodeFull(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    const std::string coded = zk::asciiEncode(*text, asciiCode(which), {.enterPlain = true}).text;
    if (!usable(state, zk::asciiDecodeFull(coded, asciiCode(which), asciiCodeText(which)))) return;
    for (auto _ : state) {
        auto r = zk::asciiDecodeFull(coded, asciiCode(which), asciiCodeText(which), kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_AsciiDecodeFull, box, Text::Box);
BENCHMARK_CAPTURE(BM_AsciiDecodeFull, docs, Text::Docs);

void BM_AsciiDecodeSimple(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    const std::string coded = zk::asciiEncode(*text, asciiCode(which), {.enterPlain = true}).text;
    if (!usable(state, zk::asciiDecodeSimple(coded, asciiCode(which)))) return;
    for (auto _ : state) {
        auto r = zk::asciiDecodeSimple(coded, asciiCode(which), kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_AsciiDecodeSimple, box, Text::Box);
BENCHMARK_CAPTURE(BM_AsciiDecodeSimple, docs, Text::Docs);

void BM_XorEncode(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    if (!usable(state, zk::xorEncode(*text, kXorCode, true))) return;
    for (auto _ : state) {
        auto r = zk::xorEncode(*text, kXorCode, true, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_XorEncode, box, Text::Box);
BENCHMARK_CAPTURE(BM_XorEncode, docs, Text::Docs);

// As read back from the code file: the coded text and a line end.
std::string xorSource(const std::string &text) { return zk::xorEncode(text, kXorCode, true).text + "\r\n"; }

void BM_XorDecode(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    const std::string source = xorSource(*text);
    state.counters["source_bytes"] = static_cast<double>(source.size());
    if (!usable(state, zk::xorDecode(source, kXorCode))) return;
    for (auto _ : state) {
        auto r = zk::xorDecode(source, kXorCode, kProgress);
        benchmark::DoNotOptimize(r);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_XorDecode, box, Text::Box);
BENCHMARK_CAPTURE(BM_XorDecode, docs, Text::Docs);

// The Xor baselines: the least a loop of the standard library's number
// conversions does for the same text, into a string as the coder's result is.
void BM_ToCharsLoop(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    auto code = static_cast<int>(kXorCode);
    benchmark::DoNotOptimize(code);
    for (auto _ : state) {
        std::string out(text->size() * 12, '\0');
        char *o = out.data();
        for (const char c : *text) {
            *o++ = ' ';
            o = std::to_chars(o, o + 11, code ^ static_cast<unsigned char>(c)).ptr;
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        benchmark::DoNotOptimize(out);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_ToCharsLoop, box, Text::Box);
BENCHMARK_CAPTURE(BM_ToCharsLoop, docs, Text::Docs);

void BM_FromCharsLoop(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    const std::string source = xorSource(*text);
    auto code = static_cast<int>(kXorCode);
    benchmark::DoNotOptimize(code);
    for (auto _ : state) {
        std::string out(source.size() / 2 + 1, '\0');
        char *o = out.data();
        const char *p = source.data(), *const end = p + source.size();
        while (p < end) {
            if (*p == ' ' || *p == '\r' || *p == '\n') {
                ++p;
                continue;
            }
            int v = 0;
            p = std::from_chars(p, end, v).ptr;
            *o++ = static_cast<char>(code ^ v);
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        benchmark::DoNotOptimize(out);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_FromCharsLoop, box, Text::Box);
BENCHMARK_CAPTURE(BM_FromCharsLoop, docs, Text::Docs);

// --- Text tools -------------------------------------------------------------

// The baseline of the byte-conversion tools: a copy of the text and a plain
// lookup in a 256-byte table for each byte, the least such a tool can do.
void BM_ByteTableBaseline(benchmark::State &state, Text which) {
    const std::string *text = textOf(state, which);
    if (!text) return;
    // Contents the compiler cannot see, so that it looks bytes up as the
    // tools do instead of computing them.
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b ^ 0x20);
    benchmark::DoNotOptimize(table);
    const unsigned char *lookup = table.data();
    benchmark::DoNotOptimize(lookup);
    for (auto _ : state) {
        std::string out(*text);
        for (char &c : out) c = static_cast<char>(lookup[static_cast<unsigned char>(c)]);
        benchmark::DoNotOptimize(out);
    }
    finish(state, *text);
}
BENCHMARK_CAPTURE(BM_ByteTableBaseline, box, Text::Box);
BENCHMARK_CAPTURE(BM_ByteTableBaseline, docs, Text::Docs);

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

// Shows the runs as usual, then each figure as a ratio: its baseline's time
// per byte over its own (above 1: faster than the baseline).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (!run.error_occurred && run.iterations > 0)
                secondsPerIteration_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        // Each benchmark family and the family of its baseline; the text tools
        // and the search run on the "box" text only.
        static const std::map<std::string, std::string> baselines = {
            {"BM_AsciiEncode", "BM_ByteTableBaseline"},  {"BM_AsciiDecodeFull", "BM_ByteTableBaseline"},
            {"BM_AsciiEncodeStream", "BM_ByteTableBaseline"}, {"BM_AsciiEncodeStreamChecked", "BM_AsciiEncodeStream"},
            {"BM_AsciiDecodeSimple", "BM_ByteTableBaseline"}, {"BM_XorEncode", "BM_ToCharsLoop"},
            {"BM_XorDecode", "BM_FromCharsLoop"},        {"BM_OdstDiak", "BM_ByteTableBaseline"},
            {"BM_ToUpperCase", "BM_ByteTableBaseline"},  {"BM_ToLowerCase", "BM_ByteTableBaseline"},
        };
        std::ostream &out = GetOutputStream();
        out << "\nRatio against the baseline in this run (its CPU time over ours; same text):\n";
        for (const auto &[name, seconds] : secondsPerIteration_) {
            const std::size_t slash = name.find('/');
            const std::string family = name.substr(0, slash);
            const std::string text = slash == std::string::npos ? "/box" : name.substr(slash);
            const auto baseline = baselines.find(family);
            if (baseline == baselines.end()) continue;
            const auto base = secondsPerIteration_.find(baseline->second + text);
            if (base == secondsPerIteration_.end() || seconds <= 0) continue;
            char line[160];
            std::snprintf(line, sizeof line, "  %-32s %6.2f x %s\n", name.c_str(), base->second / seconds,
                          base->first.c_str());
            out << line;
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, double> secondsPerIteration_;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
