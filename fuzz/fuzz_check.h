#pragma once
// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer saves the input, the replay test fails), the input split into
// option bytes and text, and a recorder for the coders' progress callback.

#include "core/coding_types.h"
#include "core/stream_coders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zkfuzz {

[[noreturn]] inline void fail(const char *what, const char *file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

#define ZKFUZZ_REQUIRE(condition)                                                                                     \
    do {                                                                                                               \
        if (!(condition)) ::zkfuzz::fail(#condition, __FILE__, __LINE__);                                              \
    } while (false)

// Reads option bytes from the front of the input; what is left is the text.
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size)
        : bytes_(reinterpret_cast<const char *>(data), size) {}
    bool has(std::size_t count) const { return bytes_.size() >= count; }
    std::uint8_t byte() {
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    std::string_view rest() const { return bytes_; }

private:
    std::string_view bytes_;
};

// A text longer than one progress interval, made of copies of a short one,
// so that small inputs reach the pacing too.
inline std::string spanningIntervals(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    while (out.size() <= zk::kProgressInterval) out += text;
    return out;
}

// Records every progress call of one run and checks the callback's contract.
class ProgressLog {
public:
    zk::ProgressFn callback() {
        return [this](std::size_t position) { positions_.push_back(position); };
    }

    void checkContract(std::size_t inputLength, const zk::CodingResult &result) const {
        for (std::size_t i = 1; i < positions_.size(); ++i) ZKFUZZ_REQUIRE(positions_[i] > positions_[i - 1]);
        for (const std::size_t p : positions_) ZKFUZZ_REQUIRE(p <= inputLength);
        // Paced by the interval, never per character: at most one call per
        // interval, one for the end, and one for a sequence that ran past an
        // interval's end.
        ZKFUZZ_REQUIRE(positions_.size() <= inputLength / zk::kProgressInterval + 2);
        if (result.ok()) {
            ZKFUZZ_REQUIRE(!positions_.empty());
            ZKFUZZ_REQUIRE(positions_.back() == inputLength);
            if (inputLength == 0) ZKFUZZ_REQUIRE(positions_.size() == 1);
        } else {
            // Only bytes handled in full are reported; no final call.
            for (const std::size_t p : positions_) ZKFUZZ_REQUIRE(p <= result.failure->position);
        }
    }

private:
    std::vector<std::size_t> positions_;
};

// Two results agree: the same text, or the same failure.
inline bool sameOutcome(const zk::CodingResult &a, const zk::CodingResult &b) {
    if (a.ok() != b.ok()) return false;
    if (a.ok()) return a.text == b.text;
    return a.failure->kind == b.failure->kind && a.failure->position == b.failure->position &&
           a.failure->value == b.failure->value;
}

// What a coding stream gives for `text` fed in pieces of 0 to 199 bytes, the
// sizes drawn from `seed`: the same as the whole-text coder, or the coders'
// block paths and their pieces disagree.
inline zk::CodingResult streamedInPieces(zk::CodingStream &stream, std::string_view text, std::uint32_t seed) {
    zk::CodingResult result;
    std::uint32_t state = seed | 1u;
    for (std::size_t at = 0; at < text.size() && !stream.failure();) {
        state = state * 1664525u + 1013904223u;  // a plain linear congruential generator
        const std::size_t size = std::min<std::size_t>((state >> 16) % 200, text.size() - at);
        result.text += stream.write(text.substr(at, size));
        at += size;
    }
    result.text += stream.finish();
    if (stream.failure()) return zk::CodingResult{{}, stream.failure()};
    return result;
}

inline std::size_t countOf(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Runs a coder with a recording progress callback and checks the callback's
// contract against the run's outcome.
template <typename Run>
zk::CodingResult runWithProgress(std::size_t inputLength, Run run) {
    ProgressLog log;
    zk::CodingResult result = run(log.callback());
    log.checkContract(inputLength, result);
    return result;
}

} // namespace zkfuzz
