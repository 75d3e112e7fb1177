#include "core/ascii_coder.h"

#include "core/coding_pass.h"
#include "core/numbers.h"
#include "core/stream_coders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace zk {
namespace {

using detail::Match;
using detail::matchAt;
using detail::PassStep;

// The passes translate bytes through a 256-entry table built once per run.
// An entry below 256 is the output byte; the other values send the byte to
// the slow path.
using Table = std::array<std::int16_t, 256>;
constexpr std::int16_t kFail = -1;       // the shifted code is out of range
constexpr std::int16_t kTriple = 256;    // write kEofTriple
constexpr std::int16_t kSpecial = 257;   // may start a marker, a triple or a line end

inline bool isOutput(std::int16_t v) { return static_cast<std::uint16_t>(v) < 256; }

// roundHalfEven(byte + delta) for every byte, or kFail outside [low, 255].
// Written so that a NaN code fails every byte.
Table shiftTable(double delta, double low) {
    Table t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        const double s = roundHalfEven(static_cast<double>(b) + delta);
        t[b] = (s >= low && s <= 255.0) ? static_cast<std::int16_t>(s) : kFail;
    }
    return t;
}

// Copies a fenced section unchanged from i up to the next '<' (where a marker
// may start) or to end, whichever comes first; returns where reading and
// writing stopped. Both come back by value so the callers' loops keep them in
// registers.
struct Copied {
    std::size_t i;
    char *o;
};
inline Copied copyUpToMarker(const unsigned char *in, std::size_t i, std::size_t end, char *o) {
    const void *lt = std::memchr(in + i, '<', end - i);
    const std::size_t stop = lt ? static_cast<std::size_t>(static_cast<const unsigned char *>(lt) - in) : end;
    std::memcpy(o, in + i, stop - i);
    return {stop, o + (stop - i)};
}

// The bytes a block cannot translate by its rule alone, and how each is
// settled: an entry of the pass's table below 256 is its output byte; a byte
// that may start a sequence (kSpecial) is settled in the block when the bytes
// around it rule the sequence out, and becomes `plain`, or when they make a
// line end, which is one byte each (CR LF); anything else, and a byte whose
// neighbours do not settle it, goes to the slow path.
struct Exceptions {
    struct Start {
        std::int16_t plain = kFail;      // the byte when it starts no sequence
        std::int16_t second = -1;        // a byte after it that may make a sequence
        std::int16_t otherSecond = -1;
        std::int16_t before = -1;        // a byte before it that makes a line end
        std::int16_t paired = -1;        // the byte in a line end: `second` after it, or `before` before it
    };
    Table table{};  // the pass's table
    std::array<Start, 256> starts{};

    // The output byte for in[at] of the window in[0, n), or -1 for the slow
    // path. `previous` is the byte before the window (0: none).
    int settle(const unsigned char *in, std::size_t n, std::size_t at, unsigned char previous) const {
        const unsigned char c = in[at];
        const std::int16_t v = table[c];
        if (isOutput(v)) return v;
        if (v != kSpecial || at + 1 >= n) return -1;
        const Start &s = starts[c];
        const unsigned char next = in[at + 1];
        if (next == s.second || next == s.otherSecond) return s.paired;
        if (s.before >= 0 && (at > 0 ? in[at - 1] : previous) == s.before) return s.paired;
        return isOutput(s.plain) ? s.plain : -1;
    }
};

// A table that, over one range of bytes, adds one constant to every byte but
// a few: such a table (any whole-number code) is applied to a block of bytes
// with a few vector instructions instead of one lookup per byte. The few
// other bytes in a block are found with a compare mask and only those places
// are put right afterwards, as fast transcoders do, so that a bracket or a
// line end does not send its whole block to the slow path.
struct AffineTable {
    static constexpr std::size_t kBlock = 64;
    static constexpr std::size_t kMaxExceptions = 4;

    bool usable = false;
    unsigned char low = 0;    // the range is low .. low + span
    unsigned char span = 0;
    unsigned char delta = 0;  // added modulo 256
    std::array<unsigned char, kMaxExceptions> exceptions{}; // bytes in the range that the table maps otherwise

    AffineTable() = default;
    explicit AffineTable(const Table &table) {
        // The most common difference between a byte and its output byte.
        std::array<int, 256> votes{};
        for (std::size_t b = 0; b < 256; ++b)
            if (isOutput(table[b])) ++votes[static_cast<unsigned char>(table[b] - static_cast<int>(b))];
        delta = static_cast<unsigned char>(std::max_element(votes.begin(), votes.end()) - votes.begin());
        const auto follows = [&](std::size_t b) {
            return isOutput(table[b]) && static_cast<unsigned char>(b + delta) == table[b];
        };
        std::size_t first = 0, last = 255;
        while (first < 256 && !follows(first)) ++first;
        if (first == 256) return;
        while (!follows(last)) --last;
        std::size_t count = 0;
        for (std::size_t b = first; b <= last; ++b) {
            if (follows(b)) continue;
            if (count == kMaxExceptions) return;
            exceptions[count++] = static_cast<unsigned char>(b);
        }
        // Unused places repeat an exception, or the first byte outside the
        // range when there is none (the range test refuses it anyway).
        const auto filler = static_cast<unsigned char>(count ? exceptions[0] : last + 1);
        for (std::size_t k = count; k < kMaxExceptions; ++k) exceptions[k] = filler;
        low = static_cast<unsigned char>(first);
        span = static_cast<unsigned char>(last - first);
        usable = true;
    }

    // Translates the block at in[at]: every byte by the rule, then the bytes
    // that do not follow it settled one by one. Returns how many bytes are
    // done: all, or those before the first byte that needs the slow path.
    std::size_t block(const unsigned char *in, std::size_t n, std::size_t at, unsigned char previous,
                      const Exceptions &others, char *o) const {
        const unsigned char *const p = in + at;
        std::array<unsigned char, kBlock> out;
        std::array<unsigned char, kBlock> other;  // 1 where the rule does not hold
        for (std::size_t k = 0; k < kBlock; ++k) {
            const unsigned char c = p[k];
            const int outside = int{static_cast<unsigned char>(c - low) > span} | int{c == exceptions[0]} |
                                int{c == exceptions[1]} | int{c == exceptions[2]} | int{c == exceptions[3]};
            other[k] = static_cast<unsigned char>(outside);
            out[k] = static_cast<unsigned char>(c + delta);
        }
        std::memcpy(o, out.data(), kBlock);
        // Whether any byte is other, eight at a time: cheaper than having
        // the compiler fold the vector of flags down to one byte.
        std::array<std::uint64_t, kBlock / 8> masks;
        std::memcpy(masks.data(), other.data(), kBlock);
        std::uint64_t any = 0;
        for (const std::uint64_t mask : masks) any |= mask;
        if (!any) return kBlock;
        for (std::size_t word = 0; word < kBlock; word += 8) {
            std::uint64_t mask = masks[word / 8];
            for (; mask != 0; mask &= mask - 1) {
                // The lowest set byte comes first whatever the machine's byte order.
                const std::size_t k = word + (std::endian::native == std::endian::little
                                                  ? static_cast<std::size_t>(std::countr_zero(mask)) / 8
                                                  : static_cast<std::size_t>(std::countl_zero(mask)) / 8);
                const int v = others.settle(in, n, at + k, previous);
                if (v < 0) return k;
                o[k] = static_cast<char>(v);
            }
        }
        return kBlock;
    }
};

// Where the processor has wider vector instructions than the x86-64 base
// (AVX2: 32 bytes at once instead of 16), the block loop is compiled for them
// too and the loader picks the version once, at start.
#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define ZK_WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ZK_WIDE_VECTOR_CLONES
#define ZK_WIDE_VECTOR_CLONES
#endif

// Translates whole blocks of the window in[0, n) from in[i] to o, up to stop
// at most, until a byte needs the slow path; returns how many bytes it
// translated.
ZK_WIDE_VECTOR_CLONES std::size_t translateBlocks(const AffineTable &affine, const Exceptions &others,
                                                  const unsigned char *in, std::size_t n, std::size_t i,
                                                  std::size_t stop, unsigned char previous, char *o) {
    // A copy the output cannot alias, so the rule stays in registers.
    const AffineTable rule = affine;
    std::size_t done = 0;
    while (stop - (i + done) >= AffineTable::kBlock) {
        const std::size_t k = rule.block(in, n, i + done, previous, others, o + done);
        done += k;
        if (k < AffineTable::kBlock) break;
    }
    return done;
}

// Translates bytes through the table while they map to output bytes; stops
// at stop or at the first byte that needs the slow path.
inline Copied translateRun(const Table &table, const AffineTable &affine, const Exceptions &others,
                           const unsigned char *in, std::size_t n, std::size_t i, std::size_t stop,
                           unsigned char previous, char *o) {
    if (affine.usable && stop - i >= AffineTable::kBlock) {
        const std::size_t done = translateBlocks(affine, others, in, n, i, stop, previous, o);
        i += done;
        o += done;
    }
    // Eight at a time while all eight map to output bytes: one test for the eight.
    while (stop - i >= 8) {
        std::array<std::int16_t, 8> v;
        std::uint16_t any = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            v[k] = table[in[i + k]];
            any = static_cast<std::uint16_t>(any | static_cast<std::uint16_t>(v[k]));
        }
        if (any >= 256) break;
        for (std::size_t k = 0; k < 8; ++k) o[k] = static_cast<char>(v[k]);
        i += 8;
        o += 8;
    }
    for (; i < stop; ++i) {
        const std::int16_t v = table[in[i]];
        if (!isOutput(v)) break;
        *o++ = static_cast<char>(v);
    }
    return {i, o};
}

class AsciiEncodePass {
public:
    AsciiEncodePass(double code, const AsciiEncodeOptions &options)
        : table_(shiftTable(code, 1.0)), code_(code), autoNedekodovat_(options.autoNedekodovat) {
        if (options.eofProtection)
            for (auto &v : table_)
                if (v == kEofCode) v = kTriple;
        if (options.enterPlain) {
            table_['\r'] = '\r';
            table_['\n'] = '\n';
        }
        lessThan_ = table_['<'];
        table_['<'] = kSpecial;
        affine_ = AffineTable(table_);
        others_.table = table_;
        others_.starts['<'] = {.plain = lessThan_, .second = static_cast<unsigned char>(kNekodovatMarker[1])};
    }

    // Three bytes for a triple, 13 for an 11-byte marker that may run past stop.
    std::size_t maxOutput(std::size_t span) const { return 3 * span + kNedekodovatMarker.size(); }

    PassStep run(const unsigned char *in, std::size_t n, std::uint64_t base, std::size_t i, std::size_t stop,
                 bool more, char *o) {
        while (i < stop) {
            if (fenced_) {
                // Plain section: copy up to the next possible marker.
                const Copied copied = copyUpToMarker(in, i, stop, o);
                i = copied.i;
                o = copied.o;
                if (i == stop) break;
                const Match m = matchAt(in, n, i, kNekodovatMarker, more);
                if (m == Match::Undecided) break;
                if (m == Match::Yes) {
                    o = toggleFence(o);
                    i += kNekodovatMarker.size();
                } else {
                    *o++ = '<';
                    ++i;
                }
                continue;
            }
            const Copied translated = translateRun(table_, affine_, others_, in, n, i, stop, 0, o);
            i = translated.i;
            o = translated.o;
            if (i == stop) break;
            std::int16_t v = table_[in[i]];
            if (v == kSpecial) {
                const Match m = matchAt(in, n, i, kNekodovatMarker, more);
                if (m == Match::Undecided) break;
                if (m == Match::Yes) {
                    o = toggleFence(o);
                    i += kNekodovatMarker.size();
                    continue;
                }
                v = lessThan_;
                if (isOutput(v)) {
                    *o++ = static_cast<char>(v);
                    ++i;
                    continue;
                }
            }
            if (v == kTriple) {
                o = std::copy(kEofTriple.begin(), kEofTriple.end(), o);
                ++i;
                continue;
            }
            return {i, o, detail::failureAt(CodingFailureKind::CannotEncode, base + i, roundHalfEven(code_ + in[i]))};
        }
        return {i, o, std::nullopt};
    }

private:
    // A "<nekodovat>" marker opens or closes a fenced section; it is dropped
    // or becomes "<nedekodovat>".
    char *toggleFence(char *o) {
        fenced_ = !fenced_;
        if (autoNedekodovat_) o = std::copy(kNedekodovatMarker.begin(), kNedekodovatMarker.end(), o);
        return o;
    }

    Table table_;
    AffineTable affine_;
    Exceptions others_;
    std::int16_t lessThan_;
    double code_;
    bool autoNedekodovat_;
    bool fenced_ = false;
};

// What the insert-code command puts into coded text: the code as typed, in brackets.
std::string codeMarkerOf(std::string_view codeText) {
    std::string marker;
    marker.reserve(codeText.size() + 2);
    marker += '(';
    marker += codeText;
    marker += ')';
    return marker;
}

class AsciiDecodeFullPass {
public:
    AsciiDecodeFullPass(double code, std::string_view codeText)
        : base_(shiftTable(-code, 0.0)), table_(base_), code_(code),
          codeMarker_(codeMarkerOf(codeText)) {
        for (const char c : {'<', '(', '\r', '\n'}) table_[static_cast<unsigned char>(c)] = kSpecial;
        affine_ = AffineTable(table_);
        others_.table = table_;
        const auto byte = [](char c) { return static_cast<std::int16_t>(static_cast<unsigned char>(c)); };
        others_.starts['<'] = {.plain = base_['<'], .second = byte(kNedekodovatMarker[1])};
        others_.starts['('] = {.plain = base_['('], .second = byte(kEofTriple[1]), .otherSecond = byte(codeMarker_[1])};
        others_.starts['\r'] = {.plain = base_['\r'], .second = '\n', .paired = '\r'};
        others_.starts['\n'] = {.plain = base_['\n'], .before = '\r', .paired = '\n'};
    }

    // One byte for each byte, and a whole code marker that may run past stop.
    std::size_t maxOutput(std::size_t span) const { return span + codeMarker_.size(); }

    PassStep run(const unsigned char *in, std::size_t n, std::uint64_t base, std::size_t i, std::size_t stop,
                 bool more, char *o) {
        while (i < stop) {
            if (fenced_) {
                // Fenced section: copied unchanged, line ends included.
                const Copied copied = copyUpToMarker(in, i, stop, o);
                i = copied.i;
                o = copied.o;
                if (i == stop) break;
                const Match m = matchAt(in, n, i, kNedekodovatMarker, more);
                if (m == Match::Undecided) break;
                if (m == Match::Yes) {
                    fenced_ = false;
                    i += kNedekodovatMarker.size();
                } else {
                    *o++ = '<';
                    ++i;
                }
                continue;
            }
            const Copied translated = translateRun(table_, affine_, others_, in, n, i, stop, previous_, o);
            i = translated.i;
            o = translated.o;
            if (i == stop) break;
            const unsigned char c = in[i];
            std::int16_t v = table_[c];
            if (v == kSpecial) {
                v = base_[c];
                bool held = false;
                switch (c) {
                case '<': {
                    const Match m = matchAt(in, n, i, kNedekodovatMarker, more);
                    held = m == Match::Undecided;
                    if (m == Match::Yes) {
                        fenced_ = true;
                        i += kNedekodovatMarker.size();
                        continue;
                    }
                    break;
                }
                case '\r':
                    if (i + 1 < n) {
                        if (in[i + 1] == '\n') v = '\r';
                    } else {
                        held = more;
                    }
                    break;
                case '\n':
                    if ((i > 0 ? in[i - 1] : previous_) == '\r') v = '\n';
                    break;
                case '(': {
                    const Match triple = matchAt(in, n, i, kEofTriple, more);
                    if (triple == Match::Yes) {
                        const double s = roundHalfEven(kEofCode - code_);
                        if (!(s >= 0.0 && s <= 255.0))
                            return {i, o, detail::failureAt(CodingFailureKind::CannotDecode, base + i, s)};
                        *o++ = static_cast<char>(static_cast<unsigned char>(s));
                        i += kEofTriple.size();
                        continue;
                    }
                    const Match marker = matchAt(in, n, i, codeMarker_, more);
                    held = triple == Match::Undecided || marker == Match::Undecided;
                    if (!held && marker == Match::Yes) {
                        o = std::copy(codeMarker_.begin(), codeMarker_.end(), o);
                        i += codeMarker_.size();
                        continue;
                    }
                    break;
                }
                default:
                    break;
                }
                if (held) break;
                if (isOutput(v)) {
                    *o++ = static_cast<char>(v);
                    ++i;
                    continue;
                }
            }
            return {i, o, detail::failureAt(CodingFailureKind::CannotDecode, base + i, roundHalfEven(c - code_))};
        }
        if (i > 0) previous_ = in[i - 1];
        return {i, o, std::nullopt};
    }

private:
    Table base_;   // the plain shift
    Table table_;  // the shift, with the bytes that may start a sequence sent to the slow path
    AffineTable affine_;
    Exceptions others_;
    double code_;
    std::string codeMarker_;
    bool fenced_ = false;
    unsigned char previous_ = 0;  // the byte before the window (0: none)
};

class AsciiDecodeSimplePass {
public:
    explicit AsciiDecodeSimplePass(double code) : table_(shiftTable(-code, 0.0)), code_(code) {
        table_['\r'] = '\r';
        table_['\n'] = '\n';
        affine_ = AffineTable(table_);
        others_.table = table_;
    }

    std::size_t maxOutput(std::size_t span) const { return span; }

    PassStep run(const unsigned char *in, std::size_t n, std::uint64_t base, std::size_t i, std::size_t stop, bool,
                 char *o) {
        const Copied translated = translateRun(table_, affine_, others_, in, n, i, stop, 0, o);
        if (translated.i < stop)
            return {translated.i, translated.o,
                    detail::failureAt(CodingFailureKind::CannotDecode, base + translated.i, roundHalfEven(in[translated.i] - code_))};
        return {translated.i, translated.o, std::nullopt};
    }

private:
    Table table_;
    AffineTable affine_;
    Exceptions others_;
    double code_;
};

} // namespace

CodingResult asciiEncode(std::string_view plain, double code, const AsciiEncodeOptions &options,
                         const ProgressFn &progress) {
    AsciiEncodePass pass(code, options);
    // Most texts keep their length; triples and markers may make them grow.
    return detail::runWhole(pass, plain, plain.size() + plain.size() / 64 + 16, progress);
}

CodingResult asciiDecodeFull(std::string_view coded, double code, std::string_view codeText,
                             const ProgressFn &progress) {
    AsciiDecodeFullPass pass(code, codeText);
    return detail::runWhole(pass, coded, coded.size(), progress);
}

CodingResult asciiDecodeSimple(std::string_view coded, double code, const ProgressFn &progress) {
    AsciiDecodeSimplePass pass(code);
    return detail::runWhole(pass, coded, coded.size(), progress);
}

std::unique_ptr<CodingStream> makeAsciiEncodeStream(double code, const AsciiEncodeOptions &options) {
    return std::make_unique<detail::PassStream<AsciiEncodePass>>(AsciiEncodePass(code, options));
}

std::unique_ptr<CodingStream> makeAsciiDecodeFullStream(double code, std::string_view codeText) {
    return std::make_unique<detail::PassStream<AsciiDecodeFullPass>>(AsciiDecodeFullPass(code, codeText));
}

std::unique_ptr<CodingStream> makeAsciiDecodeSimpleStream(double code) {
    return std::make_unique<detail::PassStream<AsciiDecodeSimplePass>>(AsciiDecodeSimplePass(code));
}

std::optional<unsigned char> asciiCodeTypedChar(unsigned char plain, double code) {
    const double s = roundHalfEven(plain + code);
    if (!(s >= 0.0 && s <= 255.0)) return std::nullopt;
    return static_cast<unsigned char>(s);
}

} // namespace zk
