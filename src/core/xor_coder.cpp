#include "core/xor_coder.h"

#include "core/coding_pass.h"
#include "core/numbers.h"
#include "core/stream_coders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk {
namespace {

using detail::failureAt;
using detail::PassStep;

// What one plain byte turns into. The bytes are padded so that the encoder
// can always copy the whole array and move on by `size`.
struct Piece {
    std::array<char, 16> bytes{};
    std::uint8_t size = 0;
};

// The encoder's table: the padded bytes of every piece 16-byte aligned, one
// to a line of 16 (a piece never straddles two cache lines), and their sizes
// apart.
struct PieceTable {
    alignas(64) std::array<std::array<char, 16>, 256> bytes{};
    std::array<std::uint8_t, 256> sizes{};
};

Piece makePiece(std::int32_t code, unsigned char c, bool enterPlain) {
    Piece p;
    char *o = p.bytes.data();
    const bool lineFeedFirst = enterPlain && c == '\n';
    if (lineFeedFirst) *o++ = '\n';
    *o++ = ' ';
    // 12 characters at most ("-2147483648" and its blank), 13 with the line end.
    o = std::to_chars(o, p.bytes.data() + p.bytes.size(), code ^ static_cast<std::int32_t>(c)).ptr;
    if (enterPlain && c == '\r') *o++ = '\r';
    p.size = static_cast<std::uint8_t>(o - p.bytes.data());
    return p;
}

constexpr std::array<bool, 256> kSeparator = [] {
    std::array<bool, 256> t{};
    for (const char c : {' ', '\t', ',', '\r', '\n'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The Xor decoder's fast path reads the coded text a block at a time, the
// way the encoder writes it: numbers of one to three digits, some with a
// minus, between blanks and line ends. Eight bytes are tested together
// (SWAR), so a block costs a few instructions per byte, and the items'
// bounds come from a bit mask of the separators instead of from reading each
// number to its end, which keeps one number's reading from waiting on the
// one before. Any other byte in a block sends it to the general reader.
constexpr std::size_t kBlock = 64;
// The word-at-a-time helpers serve the path for processors without SSE2.
[[maybe_unused]] constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Eight bytes from p, byte 0 lowest whatever the machine's byte order.
inline std::uint64_t load8(const unsigned char *p) {
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, p, sizeof w);
    } else {
        for (unsigned k = 0; k < 8; ++k) w |= std::uint64_t{p[k]} << (8 * k);
    }
    return w;
}

// The high bit of every byte of x that is zero, and no other bit.
[[maybe_unused]] inline std::uint64_t zeroBytes(std::uint64_t x) {
    return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// The high bits of eight bytes gathered into one byte, byte 0 lowest.
[[maybe_unused]] inline std::uint64_t gatherHighBits(std::uint64_t highBits) {
    return ((highBits >> 7) * 0x0102040810204080u) >> 56;
}

// The value of `digits` (1 to 3) digits at the start of w. The three
// digits are spread 16 bits apart, and one multiplication by the weights
// for the count sums them in bits 32..47: no branch on the count, which
// changes from one number to the next.
inline std::uint32_t digitsValue(std::uint64_t w, std::uint32_t digits) {
    static constexpr std::array<std::uint64_t, 4> kWeights = {
        0, std::uint64_t{1} << 32, (std::uint64_t{10} << 32) | (std::uint64_t{1} << 16),
        (std::uint64_t{100} << 32) | (std::uint64_t{10} << 16) | 1};
    const std::uint64_t spread = (w & 0x0Fu) | ((w & 0x0F00u) << 8) | ((w & 0x0F0000u) << 16);
    return static_cast<std::uint32_t>((spread * kWeights[digits]) >> 32) & 0xFFFFu;
}

// The separators (blanks and line ends) and minus signs of a block, one bit
// per byte; nothing when the block holds any other byte than a digit, one of
// those separators or a minus.
struct BlockLayout {
    std::uint64_t blanks = 0;
    std::uint64_t minuses = 0;
};

#if defined(__SSE2__)
// With SSE2 (every x86-64 processor) sixteen bytes are compared at once and
// their results gathered into bits by one instruction.
inline std::optional<BlockLayout> blockLayout(const unsigned char *p) {
    const __m128i space = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i minus = _mm_set1_epi8('-'), zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
    BlockLayout layout;
    std::uint64_t others = 0;
    for (unsigned part = 0; part < kBlock / 16; ++part) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * part));
        const __m128i blank =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, cr)), _mm_cmpeq_epi8(x, lf));
        const __m128i digitValue = _mm_sub_epi8(x, zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(digitValue, nine), digitValue);  // 0..9 unsigned
        const auto blanks = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(blank)));
        const auto minuses =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, minus))));
        const auto digits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(digit)));
        layout.blanks |= blanks << (16 * part);
        layout.minuses |= minuses << (16 * part);
        others |= (~(blanks | minuses | digits) & 0xFFFFu) << (16 * part);
    }
    if (others != 0) return std::nullopt;
    return layout;
}
#else
inline std::optional<BlockLayout> blockLayout(const unsigned char *p) {
    BlockLayout layout;
    for (unsigned word = 0; word < kBlock / 8; ++word) {
        const std::uint64_t w = load8(p + 8 * word);
        // A digit's high half is 3 and its low half at most 9.
        const std::uint64_t highHalves = w & (kLowBits * 0xF0);
        const std::uint64_t lowHalves = w & (kLowBits * 0x0F);
        const std::uint64_t notDigit = (highHalves ^ (kLowBits * 0x30)) | ((lowHalves + kLowBits * 6) & (kLowBits * 0xF0));
        const std::uint64_t blank =
            zeroBytes(w ^ (kLowBits * ' ')) | zeroBytes(w ^ (kLowBits * '\r')) | zeroBytes(w ^ (kLowBits * '\n'));
        const std::uint64_t minus = zeroBytes(w ^ (kLowBits * '-'));
        if ((zeroBytes(notDigit) | blank | minus) != kHighBits) return std::nullopt;
        layout.blanks |= gatherHighBits(blank) << (8 * word);
        layout.minuses |= gatherHighBits(minus) << (8 * word);
    }
    return layout;
}
#endif

// The value of an item that does not look like a plain whole number: a
// decimal fraction, an exponent, or anything else (0).
double readUnusualItem(std::string_view item) {
    std::size_t k = 0;
    const std::size_t n = item.size();
    if (item[k] == '+' || item[k] == '-') ++k;
    const std::size_t mantissaStart = k;
    while (k < n && isDigit(item[k])) ++k;
    const std::size_t intEnd = k;
    std::size_t fracStart = k, fracEnd = k;
    if (k < n && item[k] == '.') {
        fracStart = ++k;
        while (k < n && isDigit(item[k])) ++k;
        fracEnd = k;
    }
    if (intEnd == mantissaStart && fracEnd == fracStart) return 0.0; // no digit at all
    long exponent = 0;
    if (k < n && (item[k] == 'e' || item[k] == 'E')) {
        ++k;
        bool negativeExponent = false;
        if (k < n && (item[k] == '+' || item[k] == '-')) negativeExponent = item[k++] == '-';
        if (k == n || !isDigit(item[k])) return 0.0;
        for (; k < n && isDigit(item[k]); ++k) exponent = std::min(exponent * 10 + (item[k] - '0'), 1000000L);
        if (negativeExponent) exponent = -exponent;
    }
    if (k != n) return 0.0;

    // The item is a number as a whole. from_chars reads a leading minus but
    // no plus.
    const char *first = item.data() + (item[0] == '+' ? 1 : 0);
    double value = 0.0;
    if (std::from_chars(first, item.data() + n, value).ec != std::errc::result_out_of_range) return value;

    // Too large or too small for a double: tell which by the decimal
    // magnitude of the mantissa's first significant digit.
    std::size_t s = mantissaStart;
    while (s < intEnd && item[s] == '0') ++s;
    long magnitude;
    if (s < intEnd) {
        magnitude = static_cast<long>(intEnd - s) + exponent;
    } else {
        std::size_t f = fracStart;
        while (f < fracEnd && item[f] == '0') ++f;
        if (f == fracEnd) return 0.0;
        magnitude = exponent - static_cast<long>(f - fracStart);
    }
    if (magnitude <= 0) return 0.0;
    return item[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// One item read: its value, and the whole number it rounds to when that fits
// 32 bits.
struct Item {
    double value;
    std::optional<std::int32_t> number;
};

// Anything that is not a number reads as 0.
inline Item readItem(std::string_view item) {
    // The common case, written by the encoder: an optional minus and a few digits.
    std::size_t k = item[0] == '-' || item[0] == '+' ? 1 : 0;
    const std::size_t digits = item.size() - k;
    if (digits >= 1 && digits <= 9) {
        std::int32_t v = 0;
        for (; k < item.size() && isDigit(item[k]); ++k) v = v * 10 + (item[k] - '0');
        if (k == item.size()) {
            if (item[0] == '-') v = -v;
            return {static_cast<double>(v), v};
        }
    }
    const double value = readUnusualItem(item);
    return {value, roundToInt32(value)};
}


// An item that runs over the end of a piece, read byte by byte in constant
// memory. It keeps what decides the item's value: whether the whole item is a
// number, its sign, its first significant digits and whether any non-zero
// digit follows them, and its decimal exponent. finish() writes that as a
// short number with the same value (a double keeps fewer than 800 significant
// digits, the rest only rounds) and reads it like any other item.
class LongItem {
public:
    bool active() const { return active_; }
    std::uint64_t position() const { return position_; }

    void start(std::uint64_t position) {
        *this = LongItem{};
        active_ = true;
        position_ = position;
    }

    void add(const unsigned char *bytes, std::size_t size) {
        for (std::size_t k = 0; k < size && state_ != State::Bad; ++k) step(static_cast<char>(bytes[k]));
    }

    Item finish() {
        active_ = false;
        const bool number = state_ == State::Int || state_ == State::Exp || (state_ == State::Frac && anyDigit_);
        if (!number) return readItem("x");
        if (digits_.empty()) return readItem(negative_ ? "-0.0" : "0.0");
        constexpr std::int64_t kLimit = 10000000;  // far beyond the range of a double
        const std::int64_t exponent = expNegative_ ? -exponent_ : exponent_;
        const std::int64_t scale = std::clamp((intDigits_ > 0 ? intDigits_ : -fractionZeros_) + exponent, -kLimit, kLimit);
        std::string text = negative_ ? "-0." : "0.";
        text += digits_;
        if (sticky_) text += '1';
        text += 'e';
        text += std::to_string(scale);
        return readItem(text);
    }

private:
    enum class State { Start, Sign, Int, Frac, ExpStart, ExpSign, Exp, Bad };
    static constexpr std::size_t kKeptDigits = 800;
    static constexpr std::int64_t kCountLimit = std::int64_t{1} << 50;

    void step(char c) {
        const bool digit = isDigit(c);
        const bool sign = c == '+' || c == '-';
        const bool exponentMark = c == 'e' || c == 'E';
        switch (state_) {
        case State::Start:
        case State::Sign:
            if (sign && state_ == State::Start) {
                negative_ = c == '-';
                state_ = State::Sign;
            } else if (digit) {
                state_ = State::Int;
                mantissaDigit(c, false);
            } else {
                state_ = c == '.' ? State::Frac : State::Bad;
            }
            break;
        case State::Int:
            if (digit) mantissaDigit(c, false);
            else state_ = c == '.' ? State::Frac : exponentMark ? State::ExpStart : State::Bad;
            break;
        case State::Frac:
            if (digit) mantissaDigit(c, true);
            else state_ = exponentMark && anyDigit_ ? State::ExpStart : State::Bad;
            break;
        case State::ExpStart:
            state_ = sign ? State::ExpSign : digit ? State::Exp : State::Bad;
            if (sign) expNegative_ = c == '-';
            if (digit) exponent_ = c - '0';
            break;
        case State::ExpSign:
        case State::Exp:
            if (digit) {
                exponent_ = std::min(exponent_ * 10 + (c - '0'), kCountLimit);
                state_ = State::Exp;
            } else {
                state_ = State::Bad;
            }
            break;
        case State::Bad:
            break;
        }
    }

    void mantissaDigit(char c, bool fraction) {
        anyDigit_ = true;
        if (digits_.empty() && c == '0') {
            if (fraction) fractionZeros_ = std::min(fractionZeros_ + 1, kCountLimit);
            return;
        }
        if (!fraction) intDigits_ = std::min(intDigits_ + 1, kCountLimit);
        if (digits_.size() < kKeptDigits) digits_ += c;
        else if (c != '0') sticky_ = true;
    }

    bool active_ = false;
    std::uint64_t position_ = 0;
    State state_ = State::Start;
    bool negative_ = false;
    bool anyDigit_ = false;
    std::string digits_;            // significant digits, the first kKeptDigits
    bool sticky_ = false;           // a non-zero digit after those
    std::int64_t intDigits_ = 0;    // significant digits before the point
    std::int64_t fractionZeros_ = 0;  // zeros after the point before the first significant digit
    bool expNegative_ = false;
    std::int64_t exponent_ = 0;
};

class XorEncodePass {
public:
    XorEncodePass(double code, bool enterPlain) : code_(code) {
        const auto whole = roundToInt32(code);
        if (!whole) return;
        valid_ = true;
        for (std::size_t c = 0; c < 256; ++c) {
            const Piece piece = makePiece(*whole, static_cast<unsigned char>(c), enterPlain);
            pieces_.bytes[c] = piece.bytes;
            pieces_.sizes[c] = piece.size;
            widest_ = std::max<std::size_t>(widest_, piece.size);
        }
        // Pieces of four bytes at most (codes 0 to 511 without line ends
        // kept) fit two to a word, so one store writes two.
        narrow_ = widest_ <= 4 && std::endian::native == std::endian::little;
        for (std::size_t c = 0; c < 256; ++c) std::memcpy(&words_[c], pieces_.bytes[c].data(), 4);
    }

    // The exact length of the coded text.
    std::size_t codedSize(std::string_view plain) const {
        std::array<std::size_t, 256> count{};
        for (const char c : plain) ++count[static_cast<unsigned char>(c)];
        std::size_t size = 0;
        for (std::size_t c = 0; c < count.size(); ++c) size += count[c] * pieces_.sizes[c];
        return size;
    }

    // Room for the widest piece at every byte, and for copying a whole padded
    // piece at the last one.
    std::size_t maxOutput(std::size_t span) const { return span * widest_ + sizeof(Piece::bytes); }

    PassStep run(const unsigned char *in, std::size_t, std::uint64_t, std::size_t i, std::size_t stop, bool,
                 char *o) {
        if (!valid_) return {i, o, failureAt(CodingFailureKind::NumberOverflow, 0, code_)};
        if (narrow_) {
            for (; stop - i >= 2; i += 2) {
                const unsigned char a = in[i], b = in[i + 1];
                const unsigned first = pieces_.sizes[a];
                const std::uint64_t two = words_[a] | words_[b] << (8 * first);
                std::memcpy(o, &two, sizeof two);
                o += first + pieces_.sizes[b];
            }
        }
        for (; i < stop; ++i) {
            const unsigned char c = in[i];
            std::memcpy(o, pieces_.bytes[c].data(), sizeof(Piece::bytes));
            o += pieces_.sizes[c];
        }
        return {i, o, std::nullopt};
    }

private:
    double code_;
    bool valid_ = false;
    PieceTable pieces_;
    std::size_t widest_ = 0;
    bool narrow_ = false;
    std::array<std::uint64_t, 256> words_{}; // the first four bytes of each piece, when narrow_
};

class XorDecodePass {
public:
    explicit XorDecodePass(double code) : code_(code), whole_(roundToInt32(code)) {}

    // One byte for each item that starts in the span, and one for an item
    // carried over from the previous window.
    std::size_t maxOutput(std::size_t span) const { return span + 1; }

    PassStep run(const unsigned char *in, std::size_t n, std::uint64_t base, std::size_t i, std::size_t stop,
                 bool more, char *o) {
        if (!whole_) return {i, o, failureAt(CodingFailureKind::NumberOverflow, 0, code_)};
        const std::int32_t code = *whole_;
        std::optional<CodingFailure> failure;

        if (long_.active()) {
            std::size_t end = i;
            while (end < n && !kSeparator[in[end]]) ++end;
            long_.add(in + i, end - i);
            if (end == n && more) return {n, o, std::nullopt};
            i = end;
            const Item item = long_.finish();
            if (!put(item.value, item.number, long_.position(), code, o, failure)) return {i, o, failure};
        }

        bool any = anyOutput_;
        std::size_t blocksFrom = i; // a block refused at i is not tried again until past it
        while (i < stop) {
            // Room for a block and for reading eight bytes from its last item.
            if (i >= blocksFrom && stop - i >= kBlock && n - i >= kBlock + 8) {
                const std::size_t read = decodeBlock(in + i, code, any, o);
                if (read > 0) {
                    i += read;
                    continue;
                }
                blocksFrom = i + kBlock;
            }
            const unsigned char first = in[i];
            if (kSeparator[first]) {
                ++i;
                continue;
            }
            const std::size_t start = i;
            // The common item: an optional sign and one to nine digits,
            // followed by a separator or the end of the input.
            std::size_t k = i + (first == '-' || first == '+' ? 1 : 0);
            const std::size_t digitsStart = k;
            std::uint32_t v = 0;
            const bool roomForFour = n - k >= 4;
            const std::uint32_t d0 = roomForFour ? in[k] - 48u : 10u;
            const std::uint32_t d1 = roomForFour ? in[k + 1] - 48u : 10u;
            const std::uint32_t d2 = roomForFour ? in[k + 2] - 48u : 10u;
            const std::uint32_t two = static_cast<std::uint32_t>(d0 < 10 && d1 < 10);
            const std::uint32_t three = two & static_cast<std::uint32_t>(d2 < 10);
            if (d0 < 10 && !(three && isDigit(static_cast<char>(in[k + 3])))) {
                // One to three digits, the numbers of a code within -500..500,
                // read without a branch on their count.
                const std::uint32_t upToTwo = two ? d0 * 10 + d1 : d0;
                v = three ? upToTwo * 10 + d2 : upToTwo;
                k += 1 + two + three;
            } else {
                const std::size_t digitsEnd = n - k > 10 ? k + 10 : n;
                for (unsigned d; k < digitsEnd && (d = static_cast<unsigned>(in[k]) - '0') < 10; ++k) v = v * 10 + d;
            }
            const std::size_t digits = k - digitsStart;
            if (digits >= 1 && digits <= 9 && (k < n ? kSeparator[in[k]] : !more)) {
                const auto number = static_cast<std::int32_t>(v);
                const std::int32_t value = first == '-' ? -number : number;
                const std::int32_t c = code ^ value;
                if (static_cast<std::uint32_t>(c) <= 255 && (value != 0 || any)) {
                    *o++ = static_cast<char>(static_cast<unsigned char>(c));
                    any = true;
                    i = k;
                    continue;
                }
                anyOutput_ = any;
                put(value, value, base + start, code, o, failure);
                return {k, o, failure};
            }
            anyOutput_ = any;
            // Anything else: the whole item, read by the general rules.
            while (k < n && !kSeparator[in[k]]) ++k;
            if (k == n && more) {
                long_.start(base + start);
                long_.add(in + start, n - start);
                return {n, o, std::nullopt};
            }
            i = k;
            const Item item = readItem(std::string_view(reinterpret_cast<const char *>(in) + start, k - start));
            if (!put(item.value, item.number, base + start, code, o, failure)) return {i, o, failure};
            any = anyOutput_;
        }
        anyOutput_ = any;
        if (!more && long_.active()) {
            const Item item = long_.finish();
            if (!put(item.value, item.number, long_.position(), code, o, failure)) return {i, o, failure};
        }
        return {i, o, std::nullopt};
    }

private:
    // Decodes the items of the block at p (p starts an item or a run of
    // separators) that end within it, and returns how far it read: to just
    // past the separator after the last item decoded. It stops before an
    // item it cannot decode in the common way, and reads nothing when the
    // block holds other bytes; the general reader takes over there and
    // reports a failure as always.
    static std::size_t decodeBlock(const unsigned char *p, std::int32_t code, bool &any, char *&o) {
        const std::optional<BlockLayout> layout = blockLayout(p);
        if (!layout) return 0;
        const std::uint64_t filled = ~layout->blanks;
        std::uint64_t starts = filled & ~(filled << 1);        // the first byte of each item
        std::uint64_t ends = layout->blanks & (filled << 1);   // the blank after each item
        if (ends == 0) return 0;
        // The common block, decided for the whole block at once: every minus
        // starts an item and is followed by a digit, no four digits in a row,
        // and a character decoded before. Then each item is read without a
        // test of its own, and the results are checked together at the end.
        const std::uint64_t digitBytes = filled & ~layout->minuses;
        const bool plainItems = any && (layout->minuses & ~starts) == 0 && ((layout->minuses << 1) & layout->blanks) == 0 &&
                                (digitBytes & (digitBytes << 1) & (digitBytes << 2) & (digitBytes << 3)) == 0;
        if (plainItems) {
            // Written in place, and kept only when all are in range (the
            // output has room for a byte per item).
            char *w = o;
            std::uint32_t outside = 0;  // any bit above the low eight: a result outside 0..255
            const std::size_t read = kBlock - static_cast<std::size_t>(std::countl_zero(ends)); // past the last item's blank
            if (layout->minuses == 0) {
                // No minus at all (any code from 0 up): less to do per item.
                for (; ends != 0; starts &= starts - 1, ends &= ends - 1) {
                    const auto start = static_cast<unsigned>(std::countr_zero(starts));
                    const auto end = static_cast<unsigned>(std::countr_zero(ends));
                    const auto c = static_cast<std::uint32_t>(code) ^ digitsValue(load8(p + start), end - start);
                    outside |= c;
                    *w++ = static_cast<char>(static_cast<unsigned char>(c));
                }
            }
            for (; ends != 0; starts &= starts - 1, ends &= ends - 1) {
                const auto start = static_cast<unsigned>(std::countr_zero(starts));
                const auto end = static_cast<unsigned>(std::countr_zero(ends));
                const auto minus = static_cast<std::uint32_t>((layout->minuses >> start) & 1);
                const std::uint32_t number = digitsValue(load8(p + start + minus), end - start - minus);
                const auto c = static_cast<std::uint32_t>(code) ^ ((number ^ (0 - minus)) + minus);
                outside |= c;
                *w++ = static_cast<char>(static_cast<unsigned char>(c));
            }
            if ((outside & ~std::uint32_t{0xFF}) == 0) {
                o = w;
                return read;
            }
            // A result out of range: found again, item by item, below.
            starts = filled & ~(filled << 1);
            ends = layout->blanks & (filled << 1);
        }
        std::size_t read = 0;
        for (; ends != 0; starts &= starts - 1, ends &= ends - 1) {
            const auto start = static_cast<unsigned>(std::countr_zero(starts));
            const auto end = static_cast<unsigned>(std::countr_zero(ends));
            const std::uint64_t minuses = layout->minuses >> start;
            const std::uint32_t minus = static_cast<std::uint32_t>(minuses & 1);
            const std::uint32_t digits = end - start - minus;
            // One to three digits, a minus only in front.
            if (digits - 1 >= 3 || (minuses >> 1) & ((std::uint64_t{1} << digits) - 1)) return read;
            const std::uint32_t number = digitsValue(load8(p + start + minus), digits);
            const auto value = static_cast<std::int32_t>(minus ? 0 - number : number);
            const std::int32_t c = code ^ value;
            if (static_cast<std::uint32_t>(c) > 255 || (value == 0 && !any)) return read;
            *o++ = static_cast<char>(static_cast<unsigned char>(c));
            any = true;
            read = end + 1;
        }
        return read;
    }

    // Writes the character of one item, or says why not.
    bool put(double value, std::optional<std::int32_t> number, std::uint64_t position, std::int32_t code, char *&o,
             std::optional<CodingFailure> &failure) {
        if (!number) {
            failure = failureAt(CodingFailureKind::NumberOverflow, position, value);
            return false;
        }
        if (*number == 0 && !anyOutput_) {
            failure = failureAt(CodingFailureKind::NotXorCoded, position, value);
            return false;
        }
        const std::int32_t c = code ^ *number;
        if (c < 0 || c > 255) {
            failure = failureAt(CodingFailureKind::CannotDecode, position, c);
            return false;
        }
        *o++ = static_cast<char>(static_cast<unsigned char>(c));
        anyOutput_ = true;
        return true;
    }

    double code_;
    std::optional<std::int32_t> whole_;
    bool anyOutput_ = false;
    LongItem long_;
};

} // namespace

CodingResult xorEncode(std::string_view plain, double code, bool enterPlain, const ProgressFn &progress) {
    XorEncodePass pass(code, enterPlain);
    return detail::runWhole(pass, plain, pass.codedSize(plain), progress);
}

CodingResult xorDecode(std::string_view source, double code, const ProgressFn &progress) {
    XorDecodePass pass(code);
    // Every item but the last needs a separator after it.
    return detail::runWhole(pass, source, source.size() / 2 + 1, progress);
}

std::unique_ptr<CodingStream> makeXorEncodeStream(double code, bool enterPlain) {
    return std::make_unique<detail::PassStream<XorEncodePass>>(XorEncodePass(code, enterPlain));
}

std::unique_ptr<CodingStream> makeXorDecodeStream(double code) {
    return std::make_unique<detail::PassStream<XorDecodePass>>(XorDecodePass(code));
}

} // namespace zk
