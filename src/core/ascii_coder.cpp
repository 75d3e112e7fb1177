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
    // Byte pairs that are only flagged, not odd: a byte and either of two
    // bytes after it (the encoder flags the plain bytes whose coded forms
    // would start a sequence when the coded text is decoded). In flags[0]
    // and flags[2] both are the same byte, which the vector steps compare
    // once.
    std::array<Start, 3> flags{};
    std::size_t flagCount = 0;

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

    // Whether every byte the rule adds delta to comes back through `back`.
    bool decodesBackBy(const Table &back) const {
        for (std::size_t b = 0; b < 256; ++b) {
            const auto c = static_cast<unsigned char>(b);
            const bool follows = static_cast<unsigned char>(c - low) <= span &&
                                 std::find(exceptions.begin(), exceptions.end(), c) == exceptions.end();
            if (follows && back[static_cast<unsigned char>(c + delta)] != static_cast<std::int16_t>(b)) return false;
        }
        return true;
    }

    bool flagged(const unsigned char *p) const {
        bool is = false;
        for (std::size_t k = 0; k < flagCount; ++k)
            is = is || (p[0] == flags[k].byte && (p[1] == flags[k].second || p[1] == flags[k].otherSecond));
        return is;
    }
};

// Translates up to `count` 64-byte blocks from p to o by the rule, and stops
// after the first block that has odd bytes (or, where the rule flags pairs,
// flagged ones): returns how many blocks it translated before that one, and
// one bit for each odd byte of that one, byte 0 lowest (their output is to
// be put right), and for each flagged byte. Reads a byte after each block,
// and with LineEnds::Pairs one before it.
struct BlockRun {
    std::size_t clean;
    std::uint64_t odd;
    std::uint64_t flagged = 0;
};
using BlockKernel = BlockRun (*)(const BlockRule &, const unsigned char *, std::size_t, char *);

BlockRun blockByBytes(const BlockRule &rule, const unsigned char *p, std::size_t count, char *o) {
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        std::uint64_t odd = 0, flagged = 0;
        for (std::size_t k = 0; k < BlockRule::kBlock; ++k) {
            if (rule.odd(p + k, o[k])) odd |= std::uint64_t{1} << k;
            if (rule.flagged(p + k)) flagged |= std::uint64_t{1} << k;
        }
        if ((odd | flagged) != 0) return {block, odd, flagged};
    }
    return {count, 0};
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The rule in the vector registers of a width (Width::Vector, every byte of
// a register the same), for the vector versions of BlockRule::odd and
// BlockRule::flagged. The registers are filled with the compiler's vector
// extension rather than with a width's own intrinsics, so one constructor
// serves every width; inlined into a kernel, it becomes that width's
// broadcasts.
template <class Width>
struct VectorRule {
    using V = typename Width::Vector;

    __attribute__((always_inline)) explicit VectorRule(const BlockRule &rule)
        : lineEnds(rule.lineEnds), anyException(rule.anyException), startCount(rule.startCount),
          flagCount(rule.flagCount) {
        // (GCC's and clang's vector extension: a scalar in a vector operation stands for every lane.)
        typedef unsigned char Bytes __attribute__((vector_size(sizeof(V))));
        const auto all = [](V &v, unsigned char c) { v = (V)(Bytes{} + c); };
        all(low, rule.low);
        all(span, rule.span);
        all(delta, rule.delta);
        all(cr, '\r');
        all(lf, '\n');
        all(e0, rule.exceptions[0]);
        all(e1, rule.exceptions[1]);
        all(e2, rule.exceptions[2]);
        all(e3, rule.exceptions[3]);
        all(s0, rule.starts[0].byte);
        all(s0a, rule.starts[0].second);
        all(s0b, rule.starts[0].otherSecond);
        all(s1, rule.starts[1].byte);
        all(s1a, rule.starts[1].second);
        all(s1b, rule.starts[1].otherSecond);
        all(f0, rule.flags[0].byte);
        all(f0a, rule.flags[0].second);
        all(f1, rule.flags[1].byte);
        all(f1a, rule.flags[1].second);
        all(f1b, rule.flags[1].otherSecond);
        all(f2, rule.flags[2].byte);
        all(f2a, rule.flags[2].second);
    }
    V low, span, delta, cr, lf, e0, e1, e2, e3, s0, s0a, s0b, s1, s1a, s1b, f0, f0a, f1, f1a, f1b, f2, f2a;
    BlockRule::LineEnds lineEnds;
    bool anyException;
    std::size_t startCount;
    std::size_t flagCount;
};

// The SSE2 and AVX2 step over the bytes of one register at q (16 or 32):
// their output bytes, and 0xFF in `bad` for each odd byte and, where the
// rule flags pairs, in `flagged` for each flagged one. It reads the byte after them, and with
// LineEnds::Pairs the one before. Written with the compiler's vector
// extension (a compare gives 0xFF where it holds), so that one body serves
// both widths; inlined into a kernel, it becomes that width's instructions.
template <class Width>
__attribute__((always_inline)) inline void vectorStep(const VectorRule<Width> &r, const unsigned char *q,
                                                      typename Width::Vector &out, typename Width::Vector &bad,
                                                      typename Width::Vector &flagged) {
    using V = typename Width::Vector;
    typedef unsigned char Bytes __attribute__((vector_size(sizeof(V))));
    Bytes x, next;
    std::memcpy(&x, q, sizeof x);
    std::memcpy(&next, q + 1, sizeof next);
    Bytes coded = x + (Bytes)r.delta;
    // Outside the shifted range: the offset from its low end is above its span.
    Bytes odd = (Bytes)(x - (Bytes)r.low > (Bytes)r.span);
    if (r.anyException)
        odd |= (Bytes)((x == (Bytes)r.e0) | (x == (Bytes)r.e1) | (x == (Bytes)r.e2) | (x == (Bytes)r.e3));
    if (r.startCount > 0) odd |= (Bytes)((x == (Bytes)r.s0) & ((next == (Bytes)r.s0a) | (next == (Bytes)r.s0b)));
    if (r.startCount > 1) odd |= (Bytes)((x == (Bytes)r.s1) & ((next == (Bytes)r.s1a) | (next == (Bytes)r.s1b)));
    if (r.flagCount > 0)
        flagged = (V)(((x == (Bytes)r.f0) & (next == (Bytes)r.f0a)) |
                      ((x == (Bytes)r.f1) & ((next == (Bytes)r.f1a) | (next == (Bytes)r.f1b))) |
                      ((x == (Bytes)r.f2) & (next == (Bytes)r.f2a)));
    if (r.lineEnds != BlockRule::LineEnds::Shifted) {
        const Bytes isCr = (Bytes)(x == (Bytes)r.cr), isLf = (Bytes)(x == (Bytes)r.lf);
        Bytes kept = isCr | isLf;
        if (r.lineEnds == BlockRule::LineEnds::Pairs) {
            Bytes before;
            std::memcpy(&before, q - 1, sizeof before);
            kept = (isCr & (Bytes)(next == (Bytes)r.lf)) | (isLf & (Bytes)(before == (Bytes)r.cr));
        }
        coded = (kept & x) | (~kept & coded);
        odd &= ~kept;
    }
    out = (V)coded;
    bad = (V)odd;
}

// Sixteen bytes at a time with SSE2 (every x86-64 processor has it).
struct Sse2 {
    using Vector = __m128i;
};

BlockRun blockSse2(const BlockRule &rule, const unsigned char *p, std::size_t count, char *o) {
    const VectorRule<Sse2> r(rule);
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        std::uint64_t odd = 0, flagged = 0;
        for (unsigned part = 0; part < BlockRule::kBlock / 16; ++part) {
            __m128i out, bad, f;
            vectorStep(r, p + 16 * part, out, bad, f);
            odd |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(bad))} << (16 * part);
            if (r.flagCount > 0)
                flagged |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(f))} << (16 * part);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 16 * part), out);
        }
        if ((odd | flagged) != 0) return {block, odd, flagged};
    }
    return {count, 0};
}

struct Avx2 {
    using Vector = __m256i;
};

// The same 32 bytes at a time where the processor has AVX2.
__attribute__((target("avx2"))) BlockRun blockAvx2(const BlockRule &rule, const unsigned char *p, std::size_t count,
                                                   char *o) {
    const VectorRule<Avx2> r(rule);
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        std::uint64_t odd = 0, flagged = 0;
        for (unsigned part = 0; part < BlockRule::kBlock / 32; ++part) {
            __m256i out, bad, f;
            vectorStep(r, p + 32 * part, out, bad, f);
            odd |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(bad))} << (32 * part);
            if (r.flagCount > 0)
                flagged |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(f))} << (32 * part);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + 32 * part), out);
        }
        if ((odd | flagged) != 0) return {block, odd, flagged};
    }
    return {count, 0};
}

// The AVX-512BW step over the 64 bytes at p, as vectorStep; the compares
// give the masks directly.
struct Avx512 {
    using Vector = __m512i;
};
using Avx512Rule = VectorRule<Avx512>;

__attribute__((target("avx512bw"), always_inline)) inline __mmask64 avx512Step(const Avx512Rule &r,
                                                                               const unsigned char *p, __m512i &out,
                                                                               __mmask64 &flagged) {
    const __m512i x = _mm512_loadu_si512(p);
    const __m512i next = _mm512_loadu_si512(p + 1);
    out = _mm512_add_epi8(x, r.delta);
    // Outside the shifted range: the offset from its low end is above its span.
    __mmask64 bad = _mm512_cmpgt_epu8_mask(_mm512_sub_epi8(x, r.low), r.span);
    if (r.anyException)
        bad |= _mm512_cmpeq_epi8_mask(x, r.e0) | _mm512_cmpeq_epi8_mask(x, r.e1) | _mm512_cmpeq_epi8_mask(x, r.e2) |
               _mm512_cmpeq_epi8_mask(x, r.e3);
    if (r.startCount > 0)
        bad |= _mm512_cmpeq_epi8_mask(x, r.s0) & (_mm512_cmpeq_epi8_mask(next, r.s0a) | _mm512_cmpeq_epi8_mask(next, r.s0b));
    if (r.startCount > 1)
        bad |= _mm512_cmpeq_epi8_mask(x, r.s1) & (_mm512_cmpeq_epi8_mask(next, r.s1a) | _mm512_cmpeq_epi8_mask(next, r.s1b));
    if (r.flagCount > 0)
        flagged = (_mm512_cmpeq_epi8_mask(x, r.f0) & _mm512_cmpeq_epi8_mask(next, r.f0a)) |
                  (_mm512_cmpeq_epi8_mask(x, r.f1) &
                   (_mm512_cmpeq_epi8_mask(next, r.f1a) | _mm512_cmpeq_epi8_mask(next, r.f1b))) |
                  (_mm512_cmpeq_epi8_mask(x, r.f2) & _mm512_cmpeq_epi8_mask(next, r.f2a));
    if (r.lineEnds != BlockRule::LineEnds::Shifted) {
        const __mmask64 isCr = _mm512_cmpeq_epi8_mask(x, r.cr), isLf = _mm512_cmpeq_epi8_mask(x, r.lf);
        __mmask64 kept = isCr | isLf;
        if (r.lineEnds == BlockRule::LineEnds::Pairs) {
            const __m512i before = _mm512_loadu_si512(p - 1);
            kept = (isCr & _mm512_cmpeq_epi8_mask(next, r.lf)) | (isLf & _mm512_cmpeq_epi8_mask(before, r.cr));
        }
        out = _mm512_mask_blend_epi8(kept, out, x);
        bad &= ~kept;
    }
    return bad;
}

// A whole block of 64 bytes in one vector where the processor has AVX-512BW.
__attribute__((target("avx512bw"))) BlockRun blockAvx512(const BlockRule &rule, const unsigned char *p,
                                                         std::size_t count, char *o) {
    static_assert(BlockRule::kBlock == 64);
    const Avx512Rule r(rule);
    for (std::size_t block = 0; block < count; ++block, p += BlockRule::kBlock, o += BlockRule::kBlock) {
        __m512i out;
        __mmask64 flagged = 0;
        const __mmask64 bad = avx512Step(r, p, out, flagged);
        _mm512_storeu_si512(o, out);
        if ((bad | flagged) != 0) return {block, bad, flagged};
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

// What the encoder found out about its output while coding a window from
// its start: every byte before `end` was coded by the block rule and is not
// flagged (its coded form starts no sequence when decoded, see
// AsciiEncodePass). Checking goes on while `on` and coding goes on at `end`;
// the flags of the bytes before `seen` have been looked at.
struct BackCheck {
    const BlockRule *rule = nullptr; // the block rule with the flagged pairs
    const Table *table = nullptr;    // the encoder's table
    std::string_view codeMarker;     // the code marker the decoder copies
    std::size_t end = 0;
    std::size_t seen = 0;
    bool on = false;

    // A kernel run from i, which stopped at block i (when it did) of the
    // window in[0, n): the bytes up to its first odd byte check out, but for
    // a flagged one whose coded form does start a sequence.
    void ran(const unsigned char *in, std::size_t n, std::size_t i, const BlockRun &run) {
        seen = i;
        end = i;
        if ((run.odd | run.flagged) == 0) return;
        seen = i + BlockRule::kBlock;
        const int odd = run.odd ? std::countr_zero(run.odd) : static_cast<int>(BlockRule::kBlock);
        for (std::uint64_t flagged = run.flagged; flagged != 0; flagged &= flagged - 1) {
            const int k = std::countr_zero(flagged);
            if (k > odd) break;
            if (startsSequence(in, n, i + static_cast<std::size_t>(k))) {
                end = i + static_cast<std::size_t>(k);
                on = false;
                return;
            }
        }
        end = i + static_cast<std::size_t>(odd);
    }

    // Whether the coded form of the flagged plain in[j] starts a sequence
    // that decoding reads: a line end pair always; "<nedekodovat>", an EOF
    // triple or the code marker when the coded forms of the bytes after it
    // make it up. True as well where they may (a byte the table does not
    // code alone, the window's end).
    bool startsSequence(const unsigned char *in, std::size_t n, std::size_t j) const {
        const auto codes = [&](std::string_view sequence) {
            for (std::size_t k = 1; k < sequence.size(); ++k) {
                if (j + k >= n) return true;
                const std::int16_t v = (*table)[in[j + k]];
                if (!isOutput(v)) return true;
                if (static_cast<char>(v) != sequence[k]) return false;
            }
            return true;
        };
        // (The kernel flagged it by the block rule's coded form.)
        const auto coded = static_cast<char>(in[j] + rule->delta);
        if (coded == '<') return codes(kNedekodovatMarker);
        if (coded == '(') return codes(kEofTriple) || codes(codeMarker);
        return true;
    }
};

// Translates whole blocks of the window in[0, n) from in[i] to o, up to stop
// at most, until a byte needs the slow path; returns how many bytes it
// translated. A block needs a byte after it in the window, and with
// LineEnds::Pairs one before it. With `check`, its rule is used while it
// checks from where the blocks start.
std::size_t translateBlocks(const BlockRule &rule, const Exceptions &others, const unsigned char *in, std::size_t n,
                            std::size_t i, std::size_t stop, unsigned char previous, char *o, BackCheck *check) {
    if (rule.lineEnds == BlockRule::LineEnds::Pairs && i == 0) return 0;
    const BlockKernel kernel = blockKernel();
    const std::size_t start = i;
    for (;;) {
        const std::size_t room = std::min(stop - i, n - i - 1); // a byte after each block
        if (room < BlockRule::kBlock) break;
        const bool checking = check != nullptr && check->on && check->end == i;
        const BlockRun run = kernel(checking ? *check->rule : rule, in + i, room / BlockRule::kBlock, o);
        i += run.clean * BlockRule::kBlock;
        o += run.clean * BlockRule::kBlock;
        if (checking) check->ran(in, n, i, run);
        if ((run.odd | run.flagged) == 0) break;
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
// at stop or at the first byte that needs the slow path. The bytes that
// only the table translates are not checked.
inline Copied translateRun(const Table &table, const BlockRule &rule, const Exceptions &others,
                           const unsigned char *in, std::size_t n, std::size_t i, std::size_t stop,
                           unsigned char previous, char *o, BackCheck *check = nullptr) {
    // Blocks that look at the byte before them start after the window's first byte.
    if (i == 0 && rule.lineEnds == BlockRule::LineEnds::Pairs && stop > 0 && isOutput(table[in[0]])) {
        *o++ = static_cast<char>(table[in[0]]);
        ++i;
    }
    if (rule.usable && stop - i >= BlockRule::kBlock) {
        const std::size_t done = translateBlocks(rule, others, in, n, i, stop, previous, o, check);
        i += done;
        o += done;
    }
    if (check != nullptr && i < stop && isOutput(table[in[i]])) check->on = false;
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

// What the insert-code command puts into coded text: the code as typed, in brackets.
std::string codeMarkerOf(std::string_view codeText) {
    std::string marker;
    marker.reserve(codeText.size() + 2);
    marker += '(';
    marker += codeText;
    marker += ')';
    return marker;
}

class AsciiEncodePass {
public:
    // With `checkedCodeText` the pass also checks, as it codes, that its
    // output decodes back (see checkedBytes()) by the full decoder with that
    // code text.
    AsciiEncodePass(double code, const AsciiEncodeOptions &options, std::optional<std::string_view> checkedCodeText)
        : table_(shiftTable(code, 1.0)), code_(code), autoNedekodovat_(options.autoNedekodovat) {
        if (options.eofProtection)
            for (auto &v : table_)
                if (v == kEofCode) v = kTriple;
        lessThan_ = table_['<'];
        const Table plain = table_;
        table_['<'] = kSpecial;
        // Only a CR LF pair is a line end to the decoder, so only a pair is
        // copied: a lone CR or LF is coded like any other byte and decodes back.
        if (options.enterPlain) {
            enterPlain_ = true;
            returnCoded_ = table_['\r'];
            lineFeedCoded_ = table_['\n'];
            table_['\r'] = kSpecial;
            table_['\n'] = kSpecial;
        }
        rule_ = BlockRule(plain, options.enterPlain ? BlockRule::LineEnds::Pairs : BlockRule::LineEnds::Shifted,
                          {{'<', byteOf(kNekodovatMarker[1]), byteOf(kNekodovatMarker[1])}});
        others_.table = table_;
        others_.starts['<'] = {.plain = lessThan_, .second = static_cast<unsigned char>(kNekodovatMarker[1])};
        if (options.enterPlain) {
            others_.starts['\r'] = {.plain = returnCoded_, .second = '\n', .paired = '\r'};
            others_.starts['\n'] = {.plain = lineFeedCoded_, .before = '\r', .paired = '\n'};
        }
        // Every byte the block rule codes must decode back by the decoder's
        // plain shift (a whole-number code); then a coded byte decodes back
        // unless it starts a sequence with the byte after it. The block rule
        // flags the plain pairs whose coded forms do: "<nedekodovat>", an EOF
        // triple or a code marker, a CR LF pair. (Kept line ends decode back
        // only in pairs: not checked.)
        if (checkedCodeText && rule_.usable && !options.enterPlain && rule_.decodesBackBy(shiftTable(-code, 0.0))) {
            codeMarker_ = codeMarkerOf(*checkedCodeText);
            const std::string &marker = codeMarker_;
            const auto plainOf = [&](char c) { return static_cast<unsigned char>(byteOf(c) - rule_.delta); };
            checkedRule_ = rule_;
            checkedRule_.flags = {{{plainOf('<'), plainOf(kNedekodovatMarker[1]), plainOf(kNedekodovatMarker[1])},
                                   {plainOf('('), plainOf(kEofTriple[1]), plainOf(marker[1])},
                                   {plainOf('\r'), plainOf('\n'), plainOf('\n')}}};
            checkedRule_.flagCount = 3;
            checkable_ = true;
            lessThanByRule_ = lessThan_ == static_cast<std::int16_t>(static_cast<unsigned char>('<' + rule_.delta));
        }
    }

    // The next run codes a write from its start (`atStart`), or not: then
    // nothing of it is checked.
    void beginCheck(bool atStart) {
        check_ = {&checkedRule_, &table_, codeMarker_, 0, 0, checkable_ && atStart && !fenced_};
    }
    // How many bytes at the start of the last run's output decode back one
    // for one into its input, as checked while coding: all that the block
    // rule coded without a flag, but the last, whose flag was looked at with
    // a byte after it that may have been coded otherwise.
    std::size_t checkedBytes() const { return check_.end > 0 ? check_.end - 1 : 0; }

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
            const Copied translated =
                translateRun(table_, rule_, others_, in, n, i, stop, previous_, o, check_.on ? &check_ : nullptr);
            i = translated.i;
            o = translated.o;
            if (i == stop) break;
            std::int16_t v = table_[in[i]];
            if (v == kSpecial && enterPlain_ && in[i] == '\r') {
                // A pair is copied; a CR that ends the window waits for the byte after it.
                if (i + 1 >= n && more) break;
                if (i + 1 < n && in[i + 1] == '\n') v = '\r';
                else v = returnCoded_;
            } else if (v == kSpecial && enterPlain_ && in[i] == '\n') {
                v = (i > 0 ? in[i - 1] : previous_) == '\r' ? '\n' : lineFeedCoded_;
            }
            if (isOutput(v)) {
                *o++ = static_cast<char>(v);
                ++i;
                continue;
            }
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
                    // Coded as the block rule codes it, and its flag was
                    // looked at with its block.
                    if (check_.on && check_.end == i && i < check_.seen && lessThanByRule_) check_.end = i + 1;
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
        if (i > 0) previous_ = in[i - 1];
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
    // "Nezakódovať klávesu enter": the coded forms of a lone CR and LF.
    bool enterPlain_ = false;
    std::int16_t returnCoded_ = kFail;
    std::int16_t lineFeedCoded_ = kFail;
    unsigned char previous_ = 0; // the byte before the window (0: none)
    // The check of the output: the block rule with the flagged pairs, whether
    // it can be checked at all, and what the current run found.
    BlockRule checkedRule_;
    std::string codeMarker_;
    bool checkable_ = false;
    bool lessThanByRule_ = false;
    BackCheck check_;
};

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

    // Whether the pass decodes a piece starting with `first` as if from its
    // start: no fence open, no line feed after a carriage return.
    bool atRestBefore(unsigned char first) const { return !fenced_ && !(first == '\n' && previous_ == '\r'); }
    // A piece ending with `last` was taken without decoding.
    void tookUpTo(unsigned char last) { previous_ = last; }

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
    AsciiEncodePass pass(code, options, std::nullopt);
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

namespace {
class AsciiEncodePassStream final : public detail::PassStream<AsciiEncodePass, AsciiEncodeStream> {
public:
    using PassStream::PassStream;

    std::string_view write(std::string_view piece) override {
        // Bytes held back from the last piece come first: then the output
        // does not start with the piece's.
        pass_.beginCheck(held_.empty());
        const std::string_view out = code(piece, true);
        decodesBack_ = failure_ ? 0 : std::min(pass_.checkedBytes(), out.size());
        return out;
    }

    std::string_view finish() override {
        pass_.beginCheck(false);
        decodesBack_ = 0;
        return code({}, false);
    }
};

class AsciiDecodeFullPassStream final : public detail::PassStream<AsciiDecodeFullPass, AsciiDecodeFullStream> {
public:
    using PassStream::PassStream;

    bool takeDecodedBack(std::string_view piece) override {
        if (piece.empty()) return true;
        if (failure_ || !held_.empty() || !pass_.atRestBefore(static_cast<unsigned char>(piece.front()))) return false;
        pass_.tookUpTo(static_cast<unsigned char>(piece.back()));
        base_ += piece.size();
        return true;
    }
};
} // namespace

std::unique_ptr<AsciiEncodeStream> makeAsciiEncodeStream(double code, const AsciiEncodeOptions &options,
                                                         std::optional<std::string_view> checkedCodeText) {
    return std::make_unique<AsciiEncodePassStream>(AsciiEncodePass(code, options, checkedCodeText));
}

std::unique_ptr<AsciiDecodeFullStream> makeAsciiDecodeFullStream(double code, std::string_view codeText) {
    return std::make_unique<AsciiDecodeFullPassStream>(AsciiDecodeFullPass(code, codeText));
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
