#pragma once
// Internal to the coders: one pass (the loop of an encoder or a decoder with
// the state it carries) runs either over a whole text, reporting progress, or
// over pieces as a CodingStream. Both use the same pass, so both give the same
// result.
//
// A pass provides:
//   std::size_t maxOutput(std::size_t span) const;
//       the most bytes one run may write when it starts at i with stop - i == span
//   PassStep run(const unsigned char *in, std::size_t n, std::uint64_t base,
//                std::size_t i, std::size_t stop, bool more, char *o);
//       codes the sequences that start in [i, stop) of the window in[0, n),
//       whose first byte is byte `base` of the whole input. A sequence may
//       reach past stop, up to n. With `more` (input follows the window) a
//       sequence that is cut off by n and may still match is not coded: the
//       run stops at its first byte, and the caller offers it again at the
//       start of the next window. Without `more` nothing is held back.

#include "core/coding_types.h"
#include "core/stream_coders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zk::detail {

struct PassStep {
    std::size_t i;                         // where the run stopped in its window
    char *o;                               // the end of what it wrote
    std::optional<CodingFailure> failure;  // position in the whole input
};

// Whether a sequence starts at in[i]: Undecided when the window ends first
// and more input may still complete it.
enum class Match { No, Yes, Undecided };

inline Match matchAt(const unsigned char *in, std::size_t n, std::size_t i, std::string_view what, bool more) {
    const std::size_t avail = n - i;
    if (avail >= what.size()) return std::memcmp(in + i, what.data(), what.size()) == 0 ? Match::Yes : Match::No;
    if (!more) return Match::No;
    return std::memcmp(in + i, what.data(), avail) == 0 ? Match::Undecided : Match::No;
}

inline std::optional<CodingFailure> failureAt(CodingFailureKind kind, std::uint64_t position, double value) {
    return CodingFailure{kind, static_cast<std::size_t>(position), value};
}

// A buffer that grows to the largest size asked for and is never zero-filled.
class OutputBuffer {
public:
    char *reserve(std::size_t size) {
        if (size > capacity_) {
            data_ = std::make_unique_for_overwrite<char[]>(size);
            capacity_ = size;
        }
        return data_.get();
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

// Runs a pass over a whole text in slices of kProgressInterval bytes, with a
// progress report after each (at the position really reached: a sequence may
// carry it past the slice end). `expectedSize` is reserved for the result.
template <class Pass>
CodingResult runWhole(Pass &pass, std::string_view text, std::size_t expectedSize, const ProgressFn &progress) {
    const auto *in = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    OutputBuffer scratch;
    char *const s = scratch.reserve(pass.maxOutput(kProgressInterval));
    std::string out;
    out.reserve(expectedSize);
    std::size_t i = 0;
    do {
        const std::size_t stop = std::min(n, i + kProgressInterval);
        const PassStep step = pass.run(in, n, 0, i, stop, false, s);
        if (step.failure) return CodingResult{{}, step.failure};
        out.append(s, static_cast<std::size_t>(step.o - s));
        i = step.i;
        if (progress) progress(i);
    } while (i < n);
    return CodingResult{std::move(out), std::nullopt};
}

// A pass as a CodingStream (or as a stream class derived from it, `Base`):
// what a run holds back at the end of a piece is put in front of the next
// piece.
template <class Pass, class Base = CodingStream>
class PassStream : public Base {
public:
    explicit PassStream(Pass pass) : pass_(std::move(pass)) {}

    std::string_view write(std::string_view piece) override { return code(piece, true); }
    std::string_view finish() override { return code({}, false); }

protected:
    std::string_view code(std::string_view piece, bool more) {
        if (this->failure_) return {};
        const bool joined = !held_.empty();
        if (joined) held_.append(piece);
        const std::string_view window = joined ? std::string_view(held_) : piece;
        const auto *in = reinterpret_cast<const unsigned char *>(window.data());
        char *const o = output_.reserve(pass_.maxOutput(window.size()));
        const PassStep step = pass_.run(in, window.size(), base_, 0, window.size(), more, o);
        if (step.failure) {
            this->failure_ = step.failure;
            held_.clear();
            // What the bytes before the failure gave is still the result.
            return {o, static_cast<std::size_t>(step.o - o)};
        }
        base_ += step.i;
        if (joined)
            held_.erase(0, step.i);
        else
            held_.assign(window.substr(step.i));
        return {o, static_cast<std::size_t>(step.o - o)};
    }

    Pass pass_;
    OutputBuffer output_;
    std::string held_;
    std::uint64_t base_ = 0;
};

} // namespace zk::detail
