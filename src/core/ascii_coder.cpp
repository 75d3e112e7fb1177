#include "core/ascii_coder.h"

#include "core/coding_pass.h"
#include "core/numbers.h"
#include "core/stream_coders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
constexpr unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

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
// with a few vector instructions instead of one lookup per byte. The bytes
// that do not follow the rule are found with compare masks: line ends that
// are copied and bytes whose neighbours rule a sequence out are settled in
// the vectors themselves, and only the few others are put right one by one
// afterwards, as fast transcoders do, so that a bracket or a line end does
// not send its whole block to the slow path.
struct BlockRule {
    static constexpr std::size_t kBlock = 64;

    // How the pass treats CR and LF.
    enum class LineEnds : std::uint8_t {
        Shifted, // like any other byte
        Copied,  // always copied unchanged
        Pairs,   // copied when they make a CR LF pair, else like any other byte
    };
    // A byte that may start a sequence, but only when one of two bytes follows it.
    struct Start {
        unsigned char byte;
        unsigned char second;
        unsigned char otherSecond;
    };

    bool usable = false;
    LineEnds lineEnds = LineEnds::Shifted;
    unsigned char low = 0;    // the range is low .. low + span
    unsigned char span = 0;
    unsigned char delta = 0;  // added modulo 256
    std::array<unsigned char, 4> exceptions{}; // bytes in the range that the table maps otherwise
    std::array<Start, 2> starts{};

    BlockRule() = default;
    // `plain`: what each byte gives where it starts no sequence (a line end
    // that LineEnds::Copied copies aside). At most two starts.
    BlockRule(const Table &plain, LineEnds ends, std::initializer_list<Start> startList) : lineEnds(ends) {
        const auto copiedLineEnd = [&](std::size_t b) { return ends == LineEnds::Copied && (b == '\r' || b == '\n'); };
        // The most common difference between a byte and its output byte.
        std::array<int, 256> votes{};
        for (std::size_t b = 0; b < 256; ++b)
            if (isOutput(plain[b]) && !copiedLineEnd(b)) ++votes[static_cast<unsigned char>(plain[b] - static_cast<int>(b))];
        delta = static_cast<unsigned char>(std::max_element(votes.begin(), votes.end()) - votes.begin());
        const auto follows = [&](std::size_t b) {
            return isOutput(plain[b]) && static_cast<unsigned char>(b + delta) == plain[b] && !copiedLineEnd(b);
        };
        std::size_t first = 0, last = 255;
        while (first < 256 && !follows(first)) ++first;
        if (first == 256 || startList.size() > starts.size()) return;
        while (!follows(last)) --last;
        std::size_t count = 0;
        for (std::size_t b = first; b <= last; ++b) {
            if (follows(b) || copiedLineEnd(b)) continue;
            if (count == exceptions.size()) return;
            exceptions[count++] = static_cast<unsigned char>(b);
        }
        // Unused places repeat an exception, or the first byte outside the
        // range when there is none (the range test refuses it anyway).
        const auto filler = static_cast<unsigned char>(count ? exceptions[0] : last + 1);
        for (std::size_t k = count; k < exceptions.size(); ++k) exceptions[k] = filler;
        // An unused start repeats a byte that is odd anyway.
        starts.fill({filler, 0, 0});
        std::copy(startList.begin(), startList.end(), starts.begin());
        low = static_cast<unsigned char>(first);
        span = static_cast<unsigned char>(last - first);
        usable = true;
    }

    // The rule for one byte, as the vector versions apply it to many:
    // whether it is odd, else its output byte. `p` points to the byte in
    // a window with a byte before and after it.
    bool odd(const unsigned char *p, char &out) const {
        const unsigned char c = p[0];
        const bool kept = (lineEnds == LineEnds::Copied && (c == '\r' || c == '\n')) ||
                          (lineEnds == LineEnds::Pairs && ((c == '\r' && p[1] == '\n') || (c == '\n' && p[-1] == '\r')));
        if (kept) {
            out = static_cast<char>(c);
            return false;
        }
        out = static_cast<char>(c + delta);
        bool isOdd = static_cast<unsigned char>(c - low) > span;
        for (const unsigned char e : exceptions) isOdd = isOdd || c == e;
        for (const Start &s : starts) isOdd = isOdd || (c == s.byte && (p[1] == s.second || p[1] == s.otherSecond));
        return isOdd;
    }
};

// Writes the output of the 64-byte block at p to o by the rule and returns
// one bit for each odd byte, byte 0 lowest; the output of an odd byte is to
// be put right. Reads a byte after the block, and with LineEnds::Pairs one
// before it.
using BlockKernel = std::uint64_t (*)(const BlockRule &, const unsigned char *, char *);

std::uint64_t blockByBytes(const BlockRule &rule, const unsigned char *p, char *o) {
    std::uint64_t odd = 0;
    for (std::size_t k = 0; k < BlockRule::kBlock; ++k)
        if (rule.odd(p + k, o[k])) odd |= std::uint64_t{1} << k;
    return odd;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Sixteen bytes at a time with SSE2, which every x86-64 processor has.
// (The vector types take & | ^ directly.)
std::uint64_t blockSse2(const BlockRule &rule, const unsigned char *p, char *o) {
    const auto all = [](unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); };
    const __m128i low = all(rule.low), span = all(rule.span), delta = all(rule.delta), ones = all(0xFF);
    const __m128i cr = all('\r'), lf = all('\n');
    std::uint64_t odd = 0;
    for (unsigned part = 0; part < BlockRule::kBlock / 16; ++part) {
        const unsigned char *q = p + 16 * part;
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q + 1));
        __m128i out = _mm_add_epi8(x, delta);
        const __m128i offset = _mm_sub_epi8(x, low);
        __m128i bad = _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset) ^ ones;
        for (const unsigned char e : rule.exceptions) bad |= _mm_cmpeq_epi8(x, all(e));
        for (const BlockRule::Start &s : rule.starts)
            bad |= _mm_cmpeq_epi8(x, all(s.byte)) & (_mm_cmpeq_epi8(next, all(s.second)) | _mm_cmpeq_epi8(next, all(s.otherSecond)));
        if (rule.lineEnds != BlockRule::LineEnds::Shifted) {
            const __m128i isCr = _mm_cmpeq_epi8(x, cr), isLf = _mm_cmpeq_epi8(x, lf);
            __m128i kept = isCr | isLf;
            if (rule.lineEnds == BlockRule::LineEnds::Pairs) {
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q - 1));
                kept = (isCr & _mm_cmpeq_epi8(next, lf)) | (isLf & _mm_cmpeq_epi8(before, cr));
            }
            out = (kept & x) | _mm_andnot_si128(kept, out);
            bad = _mm_andnot_si128(kept, bad);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 16 * part), out);
        odd |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(bad))} << (16 * part);
    }
    return odd;
}

// The same 32 bytes at a time where the processor has AVX2.
__attribute__((target("avx2"))) std::uint64_t blockAvx2(const BlockRule &rule, const unsigned char *p, char *o) {
    const __m256i low = _mm256_set1_epi8(static_cast<char>(rule.low));
    const __m256i span = _mm256_set1_epi8(static_cast<char>(rule.span));
    const __m256i delta = _mm256_set1_epi8(static_cast<char>(rule.delta));
    const __m256i ones = _mm256_set1_epi8(static_cast<char>(0xFF));
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
    std::uint64_t odd = 0;
    for (unsigned part = 0; part < BlockRule::kBlock / 32; ++part) {
        const unsigned char *q = p + 32 * part;
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 1));
        __m256i out = _mm256_add_epi8(x, delta);
        const __m256i offset = _mm256_sub_epi8(x, low);
        __m256i bad = _mm256_cmpeq_epi8(_mm256_min_epu8(offset, span), offset) ^ ones;
        for (const unsigned char e : rule.exceptions) bad |= _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(e)));
        for (const BlockRule::Start &s : rule.starts)
            bad |= _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(s.byte))) &
                   (_mm256_cmpeq_epi8(next, _mm256_set1_epi8(static_cast<char>(s.second))) |
                    _mm256_cmpeq_epi8(next, _mm256_set1_epi8(static_cast<char>(s.otherSecond))));
        if (rule.lineEnds != BlockRule::LineEnds::Shifted) {
            const __m256i isCr = _mm256_cmpeq_epi8(x, cr), isLf = _mm256_cmpeq_epi8(x, lf);
            __m256i kept = isCr | isLf;
            if (rule.lineEnds == BlockRule::LineEnds::Pairs) {
                const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q - 1));
                kept = (isCr & _mm256_cmpeq_epi8(next, lf)) | (isLf & _mm256_cmpeq_epi8(before, cr));
            }
            out = _mm256_blendv_epi8(out, x, kept);
            bad = _mm256_andnot_si256(kept, bad);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + 32 * part), out);
        odd |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(bad))} << (32 * part);
    }
    return odd;
}

#endif

struct NamedKernel {
    std::string_view name;
    BlockKernel kernel;
};

// The kernels this processor can run, narrowest first.
std::vector<NamedKernel> kernels() {
    std::vector<NamedKernel> list = {{"bytes", blockByBytes}};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    list.push_back({"sse2", blockSse2});
    if (__builtin_cpu_supports("avx2")) list.push_back({"avx2", blockAvx2});
#endif
    return list;
}

// The kernel in use: the widest the processor has, chosen once.
BlockKernel &blockKernel() {
    static BlockKernel kernel = kernels().back().kernel;
    return kernel;
}

// Translates whole blocks of the window in[0, n) from in[i] to o, up to stop
// at most, until a byte needs the slow path; returns how many bytes it
// translated. A block needs a byte after it in the window, and with
// LineEnds::Pairs one before it.
std::size_t translateBlocks(const BlockRule &rule, const Exceptions &others, const unsigned char *in, std::size_t n,
                            std::size_t i, std::size_t stop, unsigned char previous, char *o) {
    if (rule.lineEnds == BlockRule::LineEnds::Pairs && i == 0) return 0;
    const BlockKernel kernel = blockKernel();
    const std::size_t start = i;
    while (stop - i >= BlockRule::kBlock && n - i > BlockRule::kBlock) {
        std::uint64_t odd = kernel(rule, in + i, o);
        for (; odd != 0; odd &= odd - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(odd));
            const int v = others.settle(in, n, i + k, previous);
            if (v < 0) return i + k - start;
            o[k] = static_cast<char>(v);
        }
        i += BlockRule::kBlock;
        o += BlockRule::kBlock;
    }
    return i - start;
}

// Translates bytes through the table while they map to output bytes; stops
// at stop or at the first byte that needs the slow path.
inline Copied translateRun(const Table &table, const BlockRule &rule, const Exceptions &others,
                           const unsigned char *in, std::size_t n, std::size_t i, std::size_t stop,
                           unsigned char previous, char *o) {
    if (rule.usable && stop - i >= BlockRule::kBlock) {
        const std::size_t done = translateBlocks(rule, others, in, n, i, stop, previous, o);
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
        const Table plain = table_;
        table_['<'] = kSpecial;
        rule_ = BlockRule(plain, options.enterPlain ? BlockRule::LineEnds::Copied : BlockRule::LineEnds::Shifted,
                          {{'<', byteOf(kNekodovatMarker[1]), byteOf(kNekodovatMarker[1])}});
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
            const Copied translated = translateRun(table_, rule_, others_, in, n, i, stop, 0, o);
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
    BlockRule rule_;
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
        rule_ = BlockRule(base_, BlockRule::LineEnds::Pairs,
                          {{'<', byteOf(kNedekodovatMarker[1]), byteOf(kNedekodovatMarker[1])},
                           {'(', byteOf(kEofTriple[1]), byteOf(codeMarker_[1])}});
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
            const Copied translated = translateRun(table_, rule_, others_, in, n, i, stop, previous_, o);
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
    BlockRule rule_;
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
        rule_ = BlockRule(table_, BlockRule::LineEnds::Copied, {});
        others_.table = table_;
    }

    std::size_t maxOutput(std::size_t span) const { return span; }

    PassStep run(const unsigned char *in, std::size_t n, std::uint64_t base, std::size_t i, std::size_t stop, bool,
                 char *o) {
        const Copied translated = translateRun(table_, rule_, others_, in, n, i, stop, 0, o);
        if (translated.i < stop)
            return {translated.i, translated.o,
                    detail::failureAt(CodingFailureKind::CannotDecode, base + translated.i, roundHalfEven(in[translated.i] - code_))};
        return {translated.i, translated.o, std::nullopt};
    }

private:
    Table table_;
    BlockRule rule_;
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

std::vector<std::string_view> detail::asciiBlockKernels() {
    std::vector<std::string_view> names;
    for (const NamedKernel &k : kernels()) names.push_back(k.name);
    return names;
}

void detail::useAsciiBlockKernel(std::string_view name) {
    for (const NamedKernel &k : kernels())
        if (k.name == name) blockKernel() = k.kernel;
}

std::optional<unsigned char> asciiCodeTypedChar(unsigned char plain, double code) {
    const double s = roundHalfEven(plain + code);
    if (!(s >= 0.0 && s <= 255.0)) return std::nullopt;
    return static_cast<unsigned char>(s);
}

} // namespace zk
