#include "core/code_guess.h"

#include "core/ascii_coder.h"
#include "core/letter_case.h"
#include "core/language_model.h"
#include "core/stream_coders.h"
#include "core/xor_coder.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace zk {
namespace {

// Every code is tried on the first bytes only; the best few are then decoded
// whole and ranked again. A few kilobytes tell text from noise beyond doubt.
constexpr std::size_t kSampleSize = 2048;
// How many more than asked for are decoded whole: a code that the sample
// ranks high may still be refused further on.
constexpr std::size_t kSpareFinalists = 3;

// Certainty, in bits: how much more likely the best reading is than the
// second, and how much a character of it may cost at most.
constexpr double kSureMargin = 12.0;
constexpr double kLikelyMargin = 2.0;
constexpr double kSureBitsPerCharacter = 5.5;
constexpr double kTextBitsPerCharacter = 7.0;
// Text is mostly letters: a reading of digits or signs is no reading, however
// cheap the model finds it.
constexpr double kTextLetterShare = 0.5;

std::vector<int> codesOf(CodingMethod method) {
    std::vector<int> codes;
    if (method == CodingMethod::Ascii) {
        for (int code = -255; code <= 255; ++code)
            if (code != 0) codes.push_back(code);
    } else {
        for (int code = -500; code <= 500; ++code) codes.push_back(code);
    }
    return codes;
}

std::unique_ptr<CodingStream> decoderFor(const GuessOptions &options, int code, std::string_view codeText) {
    if (options.method == CodingMethod::Xor) return makeXorDecodeStream(code);
    if (options.simplePass) return makeAsciiDecodeSimpleStream(code);
    return makeAsciiDecodeFullStream(code, codeText);
}

// What decoding gives for the text with the code, or nothing when it refuses.
// A text that does not end the input keeps its last sequence, which may be cut.
std::optional<std::string> decodeWith(std::string_view coded, bool complete, const GuessOptions &options, int code) {
    const std::string codeText = std::to_string(code);
    if (complete) {
        CodingResult result = options.method == CodingMethod::Xor ? xorDecode(coded, code)
                              : options.simplePass               ? asciiDecodeSimple(coded, code)
                                                                 : asciiDecodeFull(coded, code, codeText);
        if (!result.ok()) return std::nullopt;
        return std::move(result.text);
    }
    const auto decoder = decoderFor(options, code, codeText);
    std::string text(decoder->write(coded));
    if (decoder->failure()) return std::nullopt;
    return text;
}

struct Reading {
    int code;
    std::uint64_t cost;
    std::size_t length;
    std::size_t letters = 0;
};

bool isLetter(unsigned char b) { return toUpperByte(b) != toLowerByte(b) || b == 0xDF; }

std::size_t lettersIn(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return isLetter(static_cast<unsigned char>(ch)); }));
}

bool readsAsText(const Reading &r) {
    return r.length > 0 && static_cast<double>(r.letters) >= kTextLetterShare * static_cast<double>(r.length);
}

bool cheaper(const Reading &a, const Reading &b) {
    return a.cost != b.cost ? a.cost < b.cost : a.code < b.code;
}

double bitsPerCharacter(const Reading &r) {
    return r.length == 0 ? std::numeric_limits<double>::infinity()
                         : static_cast<double>(r.cost) / kCostUnitsPerBit / static_cast<double>(r.length);
}

double bitsBetween(const Reading &better, const Reading &worse) {
    return static_cast<double>(worse.cost - better.cost) / kCostUnitsPerBit;
}

// The best is sure when it reads as text and is far more likely than the
// second; the others are at most likely, when they come close to the best.
std::vector<GuessCertainty> certainties(const std::vector<Reading> &ranked) {
    std::vector<GuessCertainty> words(ranked.size(), GuessCertainty::Unsure);
    if (ranked.empty()) return words;
    const Reading &best = ranked.front();
    const double margin = ranked.size() > 1 ? bitsBetween(best, ranked[1]) : std::numeric_limits<double>::infinity();
    const double bits = bitsPerCharacter(best);
    if (bits > kTextBitsPerCharacter || margin < kLikelyMargin || !readsAsText(best)) words[0] = GuessCertainty::Unsure;
    else if (bits <= kSureBitsPerCharacter && margin >= kSureMargin) words[0] = GuessCertainty::Sure;
    else words[0] = GuessCertainty::Likely;
    // Of two readings close to each other, neither is sure, but both may be
    // likely when they read as text.
    if (words[0] == GuessCertainty::Sure || bits > kTextBitsPerCharacter || !readsAsText(best)) return words;
    for (std::size_t k = 0; k < ranked.size(); ++k)
        if (bitsPerCharacter(ranked[k]) <= kTextBitsPerCharacter && readsAsText(ranked[k]) &&
            bitsBetween(best, ranked[k]) < kLikelyMargin)
            words[k] = GuessCertainty::Likely;
    return words;
}

} // namespace

std::string certaintyWord(GuessCertainty certainty) {
    switch (certainty) {
    case GuessCertainty::Sure: return "ist\xE9";
    case GuessCertainty::Likely: return "pravdepodobn\xE9";
    case GuessCertainty::Unsure: break;
    }
    return "neist\xE9";
}

std::vector<GuessedCode> guessCodes(std::string_view coded, const GuessOptions &options) {
    if (coded.empty() || options.count == 0) return {};
    const bool sampled = coded.size() > kSampleSize;
    const std::string_view sample = coded.substr(0, kSampleSize);

    // Every code on the sample.
    std::vector<Reading> readings;
    for (const int code : codesOf(options.method)) {
        const auto text = decodeWith(sample, options.complete && !sampled, options, code);
        if (text) readings.push_back({code, textCost(*text), text->size()});
    }
    std::sort(readings.begin(), readings.end(), cheaper);

    // The best of them on the whole text, until enough are not refused.
    std::vector<Reading> ranked;
    std::vector<std::string> texts;
    const std::size_t wanted = options.count + kSpareFinalists;
    for (const Reading &r : readings) {
        if (ranked.size() == wanted) break;
        auto text = sampled ? decodeWith(coded, options.complete, options, r.code)
                            : decodeWith(sample, options.complete, options, r.code);
        if (!text) continue;
        ranked.push_back({r.code, textCost(*text), text->size(), lettersIn(*text)});
        texts.push_back(std::move(*text));
    }
    std::vector<std::size_t> order(ranked.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cheaper(ranked[a], ranked[b]); });
    std::vector<Reading> sorted;
    for (const std::size_t k : order) sorted.push_back(ranked[k]);
    const auto words = certainties(sorted);

    std::vector<GuessedCode> best;
    for (std::size_t k = 0; k < sorted.size() && k < options.count; ++k) {
        const Reading &r = sorted[k];
        best.push_back({r.code, std::to_string(r.code), words[k], std::move(texts[order[k]]), bitsPerCharacter(r)});
    }
    return best;
}

std::string firstLine(std::string_view text, std::size_t limit) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string line(text.substr(0, std::min(end, limit)));
    for (char &ch : line)
        if (static_cast<unsigned char>(ch) < 32 || ch == '\x7F') ch = ' ';
    if (end > limit) line += "\x85"; // "…"
    return line;
}

std::vector<int> rankByLetterShare(std::string_view coded, const GuessOptions &options) {
    struct Share {
        int code;
        double share;
    };
    std::vector<Share> shares;
    for (const int code : codesOf(options.method)) {
        const auto text = decodeWith(coded, options.complete, options, code);
        if (!text) continue;
        std::size_t letters = 0;
        for (const char ch : *text) {
            if (ch == ' ' || isLetter(static_cast<unsigned char>(ch))) ++letters;
        }
        shares.push_back({code, text->empty() ? 0.0 : static_cast<double>(letters) / static_cast<double>(text->size())});
    }
    std::stable_sort(shares.begin(), shares.end(), [](const Share &a, const Share &b) { return a.share > b.share; });
    std::vector<int> codes;
    for (const Share &s : shares) codes.push_back(s.code);
    return codes;
}

} // namespace zk
