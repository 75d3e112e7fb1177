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
    // What the vector versions may leave out: no exceptions, fewer starts.
    bool anyException = false;
    std::size_t startCount = 0;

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
        anyException = count > 0;
        startCount = startList.size();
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

// Translates up to `count` 64-byte blocks from p to o by the rule, and stops
// after the first block that has odd bytes: returns how many blocks it
// translated before that one, and one bit for each odd byte of that one,
// byte 0 lowest (their output is to be put right). Reads a byte after each
// block, and with LineEnds::Pairs one before it.
struct BlockRun {
    std::size_t clean;
    std::uint64_t odd;
};
using BlockKernel = BlockRun (*)(const BlockRule &, const unsigned char *, std::size_t, char *);

BlockRun blockByBytes(const BlockRule &rule, const unsigned char *p, std::size_t count, char *o) {
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        std::uint64_t odd = 0;
        for (std::size_t k = 0; k < BlockRule::kBlock; ++k)
            if (rule.odd(p + k, o[k])) odd |= std::uint64_t{1} << k;
        if (odd != 0) return {block, odd};
    }
    return {count, 0};
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Sixteen bytes at a time with SSE2, which every x86-64 processor has.
// (The vector types take & | ^ directly.)
BlockRun blockSse2(const BlockRule &rule, const unsigned char *p, std::size_t count, char *o) {
    const auto all = [](unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); };
    const __m128i low = all(rule.low), span = all(rule.span), delta = all(rule.delta), ones = all(0xFF);
    const __m128i cr = all('\r'), lf = all('\n');
    const __m128i e0 = all(rule.exceptions[0]), e1 = all(rule.exceptions[1]), e2 = all(rule.exceptions[2]),
                  e3 = all(rule.exceptions[3]);
    const __m128i s0 = all(rule.starts[0].byte), s0a = all(rule.starts[0].second), s0b = all(rule.starts[0].otherSecond);
    const __m128i s1 = all(rule.starts[1].byte), s1a = all(rule.starts[1].second), s1b = all(rule.starts[1].otherSecond);
    const BlockRule::LineEnds lineEnds = rule.lineEnds;
    const bool anyException = rule.anyException;
    const std::size_t startCount = rule.startCount;
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        std::uint64_t odd = 0;
        for (unsigned part = 0; part < BlockRule::kBlock / 16; ++part) {
            const unsigned char *q = p + 16 * part;
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q + 1));
            __m128i out = _mm_add_epi8(x, delta);
            const __m128i offset = _mm_sub_epi8(x, low);
            __m128i bad = _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset) ^ ones;
            if (anyException)
                bad |= _mm_cmpeq_epi8(x, e0) | _mm_cmpeq_epi8(x, e1) | _mm_cmpeq_epi8(x, e2) | _mm_cmpeq_epi8(x, e3);
            if (startCount > 0) bad |= _mm_cmpeq_epi8(x, s0) & (_mm_cmpeq_epi8(next, s0a) | _mm_cmpeq_epi8(next, s0b));
            if (startCount > 1) bad |= _mm_cmpeq_epi8(x, s1) & (_mm_cmpeq_epi8(next, s1a) | _mm_cmpeq_epi8(next, s1b));
            if (lineEnds != BlockRule::LineEnds::Shifted) {
                const __m128i isCr = _mm_cmpeq_epi8(x, cr), isLf = _mm_cmpeq_epi8(x, lf);
                __m128i kept = isCr | isLf;
                if (lineEnds == BlockRule::LineEnds::Pairs) {
                    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q - 1));
                    kept = (isCr & _mm_cmpeq_epi8(next, lf)) | (isLf & _mm_cmpeq_epi8(before, cr));
                }
                out = (kept & x) | _mm_andnot_si128(kept, out);
                bad = _mm_andnot_si128(kept, bad);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 16 * part), out);
            odd |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(bad))} << (16 * part);
        }
        if (odd != 0) return {block, odd};
    }
    return {count, 0};
}

// The same 32 bytes at a time where the processor has AVX2.
__attribute__((target("avx2"))) BlockRun blockAvx2(const BlockRule &rule, const unsigned char *p, std::size_t count,
                                                   char *o) {
#define ZK_ALL(c) _mm256_set1_epi8(static_cast<char>(c))
    const __m256i low = ZK_ALL(rule.low), span = ZK_ALL(rule.span), delta = ZK_ALL(rule.delta), ones = ZK_ALL(0xFF);
    const __m256i cr = ZK_ALL('\r'), lf = ZK_ALL('\n');
    const __m256i e0 = ZK_ALL(rule.exceptions[0]), e1 = ZK_ALL(rule.exceptions[1]), e2 = ZK_ALL(rule.exceptions[2]),
                  e3 = ZK_ALL(rule.exceptions[3]);
    const __m256i s0 = ZK_ALL(rule.starts[0].byte), s0a = ZK_ALL(rule.starts[0].second),
                  s0b = ZK_ALL(rule.starts[0].otherSecond);
    const __m256i s1 = ZK_ALL(rule.starts[1].byte), s1a = ZK_ALL(rule.starts[1].second),
                  s1b = ZK_ALL(rule.starts[1].otherSecond);
#undef ZK_ALL
    const BlockRule::LineEnds lineEnds = rule.lineEnds;
    const bool anyException = rule.anyException;
    const std::size_t startCount = rule.startCount;
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        std::uint64_t odd = 0;
        for (unsigned part = 0; part < BlockRule::kBlock / 32; ++part) {
            const unsigned char *q = p + 32 * part;
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 1));
            __m256i out = _mm256_add_epi8(x, delta);
            const __m256i offset = _mm256_sub_epi8(x, low);
            __m256i bad = _mm256_cmpeq_epi8(_mm256_min_epu8(offset, span), offset) ^ ones;
            if (anyException)
                bad |= _mm256_cmpeq_epi8(x, e0) | _mm256_cmpeq_epi8(x, e1) | _mm256_cmpeq_epi8(x, e2) |
                       _mm256_cmpeq_epi8(x, e3);
            if (startCount > 0)
                bad |= _mm256_cmpeq_epi8(x, s0) & (_mm256_cmpeq_epi8(next, s0a) | _mm256_cmpeq_epi8(next, s0b));
            if (startCount > 1)
                bad |= _mm256_cmpeq_epi8(x, s1) & (_mm256_cmpeq_epi8(next, s1a) | _mm256_cmpeq_epi8(next, s1b));
            if (lineEnds != BlockRule::LineEnds::Shifted) {
                const __m256i isCr = _mm256_cmpeq_epi8(x, cr), isLf = _mm256_cmpeq_epi8(x, lf);
                __m256i kept = isCr | isLf;
                if (lineEnds == BlockRule::LineEnds::Pairs) {
                    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q - 1));
                    kept = (isCr & _mm256_cmpeq_epi8(next, lf)) | (isLf & _mm256_cmpeq_epi8(before, cr));
                }
                out = _mm256_blendv_epi8(out, x, kept);
                bad = _mm256_andnot_si256(kept, bad);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + 32 * part), out);
            odd |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(bad))} << (32 * part);
        }
        if (odd != 0) return {block, odd};
    }
    return {count, 0};
}

// A whole block of 64 bytes in one vector where the processor has AVX-512BW;
// its compares give the odd-byte mask directly.
__attribute__((target("avx512bw"))) BlockRun blockAvx512(const BlockRule &rule, const unsigned char *p,
                                                         std::size_t count, char *o) {
#define ZK_ALL(c) _mm512_set1_epi8(static_cast<char>(c))
    const __m512i low = ZK_ALL(rule.low), span = ZK_ALL(rule.span), delta = ZK_ALL(rule.delta);
    const __m512i cr = ZK_ALL('\r'), lf = ZK_ALL('\n');
    const __m512i e0 = ZK_ALL(rule.exceptions[0]), e1 = ZK_ALL(rule.exceptions[1]), e2 = ZK_ALL(rule.exceptions[2]),
                  e3 = ZK_ALL(rule.exceptions[3]);
    const __m512i s0 = ZK_ALL(rule.starts[0].byte), s0a = ZK_ALL(rule.starts[0].second),
                  s0b = ZK_ALL(rule.starts[0].otherSecond);
    const __m512i s1 = ZK_ALL(rule.starts[1].byte), s1a = ZK_ALL(rule.starts[1].second),
                  s1b = ZK_ALL(rule.starts[1].otherSecond);
#undef ZK_ALL
    const BlockRule::LineEnds lineEnds = rule.lineEnds;
    const bool anyException = rule.anyException;
    const std::size_t startCount = rule.startCount;
    static_assert(BlockRule::kBlock == 64);
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        const __m512i x = _mm512_loadu_si512(p);
        const __m512i next = _mm512_loadu_si512(p + 1);
        __m512i out = _mm512_add_epi8(x, delta);
        // Outside the shifted range: the offset from its low end is above its span.
        __mmask64 bad = _mm512_cmpgt_epu8_mask(_mm512_sub_epi8(x, low), span);
        if (anyException)
            bad |= _mm512_cmpeq_epi8_mask(x, e0) | _mm512_cmpeq_epi8_mask(x, e1) | _mm512_cmpeq_epi8_mask(x, e2) |
                   _mm512_cmpeq_epi8_mask(x, e3);
        if (startCount > 0)
            bad |= _mm512_cmpeq_epi8_mask(x, s0) & (_mm512_cmpeq_epi8_mask(next, s0a) | _mm512_cmpeq_epi8_mask(next, s0b));
        if (startCount > 1)
            bad |= _mm512_cmpeq_epi8_mask(x, s1) & (_mm512_cmpeq_epi8_mask(next, s1a) | _mm512_cmpeq_epi8_mask(next, s1b));
        if (lineEnds != BlockRule::LineEnds::Shifted) {
            const __mmask64 isCr = _mm512_cmpeq_epi8_mask(x, cr), isLf = _mm512_cmpeq_epi8_mask(x, lf);
            __mmask64 kept = isCr | isLf;
            if (lineEnds == BlockRule::LineEnds::Pairs) {
                const __m512i before = _mm512_loadu_si512(p - 1);
                kept = (isCr & _mm512_cmpeq_epi8_mask(next, lf)) | (isLf & _mm512_cmpeq_epi8_mask(before, cr));
            }
            out = _mm512_mask_blend_epi8(kept, out, x);
            bad &= ~kept;
        }
        _mm512_storeu_si512(o, out);
        if (bad != 0) return {block, bad};
    }
    return {count, 0};
}
#endif

// Where the first '<' followed by 'n' (the start of "<nekodovat>" and of
// "<nedekodovat>", rare in any text) is among the first `size` bytes at p, or
// size; reads the byte after them.
using MarkerScan = std::size_t (*)(const unsigned char *, std::size_t);

std::size_t markerStartByBytes(const unsigned char *p, std::size_t size) {
    std::size_t k = 0;
    while (k < size && !(p[k] == '<' && p[k + 1] == 'n')) ++k;
    return k;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
std::size_t markerStartSse2(const unsigned char *p, std::size_t size) {
    const __m128i lt = _mm_set1_epi8('<'), en = _mm_set1_epi8('n');
    std::size_t k = 0;
    for (; size - k >= 16; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k + 1));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lt) & _mm_cmpeq_epi8(next, en)));
        if (found != 0) return k + static_cast<std::size_t>(std::countr_zero(found));
    }
    return k + markerStartByBytes(p + k, size - k);
}

__attribute__((target("avx2"))) std::size_t markerStartAvx2(const unsigned char *p, std::size_t size) {
    const __m256i lt = _mm256_set1_epi8('<'), en = _mm256_set1_epi8('n');
    std::size_t k = 0;
    for (; size - k >= 64; k += 64) {
        const __m256i ltA = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + k)), lt);
        const __m256i ltB = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + k + 32)), lt);
        // Most blocks hold no '<' at all.
        if (_mm256_testz_si256(ltA | ltB, ltA | ltB)) continue;
        const __m256i an = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + k + 1));
        const __m256i bn = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + k + 33));
        const __m256i foundA = ltA & _mm256_cmpeq_epi8(an, en);
        const __m256i foundB = ltB & _mm256_cmpeq_epi8(bn, en);
        if (!_mm256_testz_si256(foundA | foundB, foundA | foundB)) {
            const std::uint64_t found = std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(foundA))} |
                                        std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(foundB))} << 32;
            return k + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
    return k + markerStartByBytes(p + k, size - k);
}

__attribute__((target("avx512bw"))) std::size_t markerStartAvx512(const unsigned char *p, std::size_t size) {
    const __m512i lt = _mm512_set1_epi8('<'), en = _mm512_set1_epi8('n');
    std::size_t k = 0;
    for (; size - k >= 64; k += 64) {
        const __mmask64 ltAt = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + k), lt);
        if (ltAt == 0) continue;
        const __mmask64 found = ltAt & _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + k + 1), en);
        if (found != 0) return k + static_cast<std::size_t>(std::countr_zero(static_cast<std::uint64_t>(found)));
    }
    return k + markerStartByBytes(p + k, size - k);
}
#endif

struct NamedKernel {
    std::string_view name;
    BlockKernel kernel;
    MarkerScan markerStart;
};

// The kernels this processor can run, narrowest first.
std::vector<NamedKernel> kernels() {
    std::vector<NamedKernel> list = {{"bytes", blockByBytes, markerStartByBytes}};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    list.push_back({"sse2", blockSse2, markerStartSse2});
    if (__builtin_cpu_supports("avx2")) list.push_back({"avx2", blockAvx2, markerStartAvx2});
    if (__builtin_cpu_supports("avx512bw")) list.push_back({"avx512bw", blockAvx512, markerStartAvx512});
#endif
    return list;
}

// The kernels in use: the widest the processor has, chosen once.
NamedKernel &kernelInUse() {
    static NamedKernel kernel = kernels().back();
    return kernel;
}
BlockKernel blockKernel() { return kernelInUse().kernel; }

// Translates whole blocks of the window in[0, n) from in[i] to o, up to stop
// at most, until a byte needs the slow path; returns how many bytes it
// translated. A block needs a byte after it in the window, and with
// LineEnds::Pairs one before it.
std::size_t translateBlocks(const BlockRule &rule, const Exceptions &others, const unsigned char *in, std::size_t n,
                            std::size_t i, std::size_t stop, unsigned char previous, char *o) {
    if (rule.lineEnds == BlockRule::LineEnds::Pairs && i == 0) return 0;
    const BlockKernel kernel = blockKernel();
    const std::size_t start = i;
    for (;;) {
        const std::size_t room = std::min(stop - i, n - i - 1); // a byte after each block
        if (room < BlockRule::kBlock) break;
        const BlockRun run = kernel(rule, in + i, room / BlockRule::kBlock, o);
        i += run.clean * BlockRule::kBlock;
        o += run.clean * BlockRule::kBlock;
        if (run.odd == 0) break;
        for (std::uint64_t odd = run.odd; odd != 0; odd &= odd - 1) {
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
    // Blocks that look at the byte before them start after the window's first byte.
    if (i == 0 && rule.lineEnds == BlockRule::LineEnds::Pairs && stop > 0 && isOutput(table[in[0]])) {
        *o++ = static_cast<char>(table[in[0]]);
        ++i;
    }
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
        if (k.name == name) kernelInUse() = k;
}

std::size_t findNekodovatMarker(std::string_view text) {
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const MarkerScan scan = kernelInUse().markerStart;
    const std::size_t n = text.size();
    std::size_t k = 0;
    // The scan reads a byte after what it searches; the last byte is
    // looked at on its own.
    while (n - k >= 2) {
        k += scan(p + k, n - k - 1);
        if (k == n - 1) break;
        if (kNekodovatMarker.starts_with(text.substr(k, kNekodovatMarker.size()))) return k;
        ++k;
    }
    return k < n && text[k] == '<' ? k : n;
}

std::optional<unsigned char> asciiCodeTypedChar(unsigned char plain, double code) {
    const double s = roundHalfEven(plain + code);
    if (!(s >= 0.0 && s <= 255.0)) return std::nullopt;
    return static_cast<unsigned char>(s);
}

} // namespace zk
