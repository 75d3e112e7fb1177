#include "cli/utf8_pieces.h"

#include "core/cp1250.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace zk::cli {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr char32_t kByteOrderMark = 0xFEFF;

// Index of the first byte with its high bit set, of eight loaded from memory
// in the machine's byte order; `highBits` is not zero.
inline unsigned firstHighByte(std::uint64_t highBits) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<unsigned>(std::countr_zero(highBits)) / 8;
    else
        return static_cast<unsigned>(std::countl_zero(highBits)) / 8;
}

constexpr std::uint64_t kLowBits = 0x0101010101010101u;

// The high bit of each byte that is not ASCII, and with `stopAtLf` of each LF
// too (a zero byte of x ^ LFs; the test may also mark a byte after a true
// match, never one before, so the first mark is right).
template <bool stopAtLf>
inline std::uint64_t stops(std::uint64_t x) {
    if constexpr (!stopAtLf) {
        return x & kHighBits;
    } else {
        const std::uint64_t lf = x ^ (kLowBits * '\n');
        return (x | ((lf - kLowBits) & ~lf)) & kHighBits;
    }
}

// Copies the ASCII bytes from p on to o, sixteen at a time while they last,
// and returns the first byte that is not ASCII (or, with stopAtLf, is a LF;
// or end). It stores up to 16 bytes past the run, so o needs that much room
// beyond it.
template <bool stopAtLf = false>
inline const unsigned char *copyAscii(const unsigned char *p, const unsigned char *end, char *&o) {
    while (end - p >= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        std::memcpy(o, p, 16);
        const std::uint64_t sa = stops<stopAtLf>(a), sb = stops<stopAtLf>(b);
        if ((sa | sb) != 0) {
            const unsigned k = sa ? firstHighByte(sa) : 8 + firstHighByte(sb);
            o += k;
            return p + k;
        }
        p += 16;
        o += 16;
    }
    while (p < end && *p < 0x80 && !(stopAtLf && *p == '\n')) *o++ = static_cast<char>(*p++);
    return p;
}

} // namespace

Utf8Reader::Utf8Reader(std::size_t remembered, bool linuxLines)
    : remembered_(std::max<std::size_t>(remembered, 1)), linuxLines_(linuxLines) {}

char *Utf8Reader::reserve(std::size_t size) {
    if (buffer_.size() < size) buffer_.resize(size);
    return buffer_.data();
}

std::uint64_t Utf8Reader::inputOffsetOf(std::uint64_t position) const {
    const auto after = std::upper_bound(breaks_.begin(), breaks_.end(), position,
                                        [](std::uint64_t p, const Break &b) { return p < b.out; });
    if (after == breaks_.begin()) return position;  // nothing before it but ASCII
    const Break &b = *(after - 1);
    return b.in + (position - b.out);
}

void Utf8Reader::put(unsigned char byte, std::uint64_t from, char *&o) {
    if (from != nextInput_) {
        breaks_.push_back({outputPosition_, from});
        // Breaks that only serve bytes older than the remembered ones go.
        while (breaks_.size() >= 2 && breaks_[1].out + remembered_ <= outputPosition_) breaks_.pop_front();
    }
    *o++ = static_cast<char>(byte);
    ++outputPosition_;
    nextInput_ = from + 1;
    lastOut_ = byte;
}

void Utf8Reader::putUncarried(std::uint64_t from, char *&o) {
    if (uncarriedCount_++ == 0) firstUncarried_ = from;
    put('?', from, o);
}

void Utf8Reader::putCodePoint(char32_t codePoint, char *&o) {
    if (codePoint == kByteOrderMark && start_ == inputStart_) return;
    const auto byte = cp1250::fromUnicode(codePoint);
    if (byte)
        put(*byte, start_, o);
    else
        putUncarried(start_, o);
}

// One byte by the general rules (Unicode's table of well-formed byte
// sequences): the bytes of a character that is not ASCII, and the byte after one.
void Utf8Reader::decodeByte(unsigned char b, std::uint64_t at, char *&o) {
    if (missing_ > 0) {
        if (b >= lowest_ && b <= highest_) {
            codePoint_ = (codePoint_ << 6) | (b & 0x3Fu);
            lowest_ = 0x80;
            highest_ = 0xBF;
            if (--missing_ == 0) putCodePoint(codePoint_, o);
            return;
        }
        // Cut short: what came so far is one "?", and this byte starts afresh.
        missing_ = 0;
        putUncarried(start_, o);
    }
    if (b < 0x80) {
        // The CR of a Linux line end traces back to its LF too.
        if (b == '\n' && linuxLines_ && lastOut_ != '\r') put('\r', at, o);
        put(b, at, o);
        return;
    }
    start_ = at;
    lowest_ = 0x80;
    highest_ = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        missing_ = 1;
        codePoint_ = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        missing_ = 2;
        codePoint_ = b & 0x0Fu;
        if (b == 0xE0) lowest_ = 0xA0;   // shorter forms are overlong
        if (b == 0xED) highest_ = 0x9F;  // beyond are the surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        missing_ = 3;
        codePoint_ = b & 0x07u;
        if (b == 0xF0) lowest_ = 0x90;   // shorter forms are overlong
        if (b == 0xF4) highest_ = 0x8F;  // beyond is past U+10FFFF
    } else {
        putUncarried(at, o);  // a continuation byte alone, or a byte no character starts with
    }
}

std::string_view Utf8Reader::convert(std::string_view piece) {
    const auto *const data = reinterpret_cast<const unsigned char *>(piece.data());
    const unsigned char *p = data, *const end = data + piece.size();
    // Each byte gives at most one (a LF of a Linux text two), and a character
    // cut short before the piece one more; copyAscii stores up to 16 bytes ahead.
    char *const begin = reserve((linuxLines_ ? 2 : 1) * piece.size() + 17);
    char *o = begin;
    const std::uint64_t base = inputPosition_;
    while (p < end) {
        if (missing_ == 0) {
            const unsigned char *const run = p;
            p = linuxLines_ ? copyAscii<true>(p, end, o) : copyAscii(p, end, o);
            if (p != run) {
                const auto from = base + static_cast<std::uint64_t>(run - data);
                if (from != nextInput_) breaks_.push_back({outputPosition_, from});
                const auto length = static_cast<std::uint64_t>(p - run);
                outputPosition_ += length;
                nextInput_ = from + length;
                lastOut_ = *(p - 1);
            }
            if (p == end) break;
        }
        decodeByte(*p, base + static_cast<std::uint64_t>(p - data), o);
        ++p;
    }
    inputPosition_ += piece.size();
    return {begin, static_cast<std::size_t>(o - begin)};
}

std::string_view Utf8Reader::finish() {
    char *const begin = reserve(1);
    char *o = begin;
    if (missing_ > 0) {
        missing_ = 0;
        putUncarried(start_, o);
    }
    return {begin, static_cast<std::size_t>(o - begin)};
}

std::string_view LinuxLineWriter::convert(std::string_view box) {
    if (box.empty()) return {};
    any_ = true;
    if (buffer_.size() < box.size() + 1) buffer_.resize(box.size() + 1);
    char *const begin = buffer_.data();
    char *o = begin;
    if (heldReturn_ && box.front() != '\n') *o++ = '\r';
    heldReturn_ = false;
    // Runs without a CR are copied whole.
    for (std::size_t i = 0; i < box.size();) {
        const std::size_t cr = box.find('\r', i);
        const std::size_t stop = cr == std::string_view::npos ? box.size() : cr;
        std::memcpy(o, box.data() + i, stop - i);
        o += stop - i;
        if (stop == box.size()) break;
        if (stop + 1 == box.size()) {
            heldReturn_ = true; // its LF may start the next piece
        } else if (box[stop + 1] != '\n') {
            *o++ = '\r';
        }
        i = stop + 1;
    }
    return {begin, static_cast<std::size_t>(o - begin)};
}

std::string_view LinuxLineWriter::finish() {
    buffer_.clear();
    if (heldReturn_) buffer_.push_back('\r');
    if (any_) buffer_.push_back('\n');
    heldReturn_ = false;
    return buffer_;
}

std::string_view Utf8Writer::convert(std::string_view cp1250) {
    // A byte's UTF-8 form, padded to four bytes so that it is stored in one go.
    struct Encoded {
        std::array<char, 4> bytes;
        std::uint8_t size;
    };
    static const std::array<Encoded, 256> table = [] {
        std::array<Encoded, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b) {
            const std::string s = cp1250::toUtf8(std::string(1, static_cast<char>(b)));
            std::copy_n(s.begin(), std::min<std::size_t>(s.size(), 3), t[b].bytes.begin());
            t[b].size = static_cast<std::uint8_t>(s.size());
        }
        return t;
    }();
    // Three bytes at most for each, and room for copyAscii's and the table's stores.
    if (buffer_.size() < 3 * cp1250.size() + 16) buffer_.resize(3 * cp1250.size() + 16);
    char *const begin = buffer_.data();
    char *o = begin;
    const auto *p = reinterpret_cast<const unsigned char *>(cp1250.data());
    const auto *const end = p + cp1250.size();
    while (p < end) {
        p = copyAscii(p, end, o);
        // Non-ASCII bytes often come in a row (a word in another script).
        for (; p < end && *p >= 0x80; ++p) {
            const Encoded &e = table[*p];
            std::memcpy(o, e.bytes.data(), e.bytes.size());
            o += e.size;
        }
    }
    return {begin, static_cast<std::size_t>(o - begin)};
}

} // namespace zk::cli
