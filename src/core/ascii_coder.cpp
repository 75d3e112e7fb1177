#include "core/ascii_coder.h"

#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zk {
namespace {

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

inline bool matchesAt(std::string_view text, std::size_t i, std::string_view what) {
    return text.size() - i >= what.size() && std::memcmp(text.data() + i, what.data(), what.size()) == 0;
}

// Paces the progress reports: a pass runs over [position, chunkEnd()) and
// then calls next(position), which reports and moves the chunk end on. A
// marker may carry the position past the chunk end; the report then says
// where the pass really is.
class Pacer {
public:
    Pacer(std::size_t n, const ProgressFn &progress)
        : n_(n), progress_(progress), end_(std::min(n, kProgressInterval)) {}
    std::size_t chunkEnd() const { return end_; }
    // Reports the position; true while input is left.
    bool next(std::size_t position) {
        if (progress_) progress_(position);
        end_ = std::min(n_, position + kProgressInterval);
        return position < n_;
    }

private:
    std::size_t n_;
    const ProgressFn &progress_;
    std::size_t end_;
};

CodingResult failAt(CodingFailureKind kind, std::size_t position, double value) {
    return CodingResult{{}, CodingFailure{kind, position, value}};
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

} // namespace

CodingResult asciiEncode(std::string_view plain, double code, const AsciiEncodeOptions &options,
                         const ProgressFn &progress) {
    Table table = shiftTable(code, 1.0);
    if (options.eofProtection)
        for (auto &v : table)
            if (v == kEofCode) v = kTriple;
    if (options.enterPlain) {
        table['\r'] = '\r';
        table['\n'] = '\n';
    }
    const std::int16_t lessThan = table['<'];
    table['<'] = kSpecial;

    const std::size_t n = plain.size();
    const auto *in = reinterpret_cast<const unsigned char *>(plain.data());
    // Worst case: three characters for every triple, 13 for every 11-character marker.
    std::string out(options.eofProtection ? 3 * n : n + 2 * (n / kNekodovatMarker.size()), '\0');
    char *o = out.data();

    bool fenced = false;
    std::size_t i = 0;
    Pacer pacer(n, progress);
    std::size_t end = pacer.chunkEnd();
    for (;;) {
        while (i < end) {
            if (fenced) {
                // Plain section: copy up to the next possible marker.
                const Copied copied = copyUpToMarker(in, i, end, o);
                i = copied.i;
                o = copied.o;
                if (i == end) break;
                if (matchesAt(plain, i, kNekodovatMarker)) {
                    fenced = false;
                    if (options.autoNedekodovat) o = std::copy(kNedekodovatMarker.begin(), kNedekodovatMarker.end(), o);
                    i += kNekodovatMarker.size();
                } else {
                    *o++ = '<';
                    ++i;
                }
                continue;
            }
            std::int16_t v = table[in[i]];
            if (isOutput(v)) {
                *o++ = static_cast<char>(v);
                ++i;
                continue;
            }
            if (v == kSpecial) {
                if (matchesAt(plain, i, kNekodovatMarker)) {
                    fenced = true;
                    if (options.autoNedekodovat) o = std::copy(kNedekodovatMarker.begin(), kNedekodovatMarker.end(), o);
                    i += kNekodovatMarker.size();
                    continue;
                }
                v = lessThan;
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
            return failAt(CodingFailureKind::CannotEncode, i, roundHalfEven(code + in[i]));
        }
        if (!pacer.next(i)) break;
        end = pacer.chunkEnd();
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return CodingResult{std::move(out), std::nullopt};
}

CodingResult asciiDecodeFull(std::string_view coded, double code, std::string_view codeText,
                             const ProgressFn &progress) {
    const Table base = shiftTable(-code, 0.0);
    Table table = base;
    for (const char c : {'<', '(', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSpecial;

    const std::size_t n = coded.size();
    const auto *in = reinterpret_cast<const unsigned char *>(coded.data());
    // Every input character gives at most one output character.
    std::string out(n, '\0');
    char *o = out.data();

    bool fenced = false;
    std::size_t i = 0;
    Pacer pacer(n, progress);
    std::size_t end = pacer.chunkEnd();
    for (;;) {
        while (i < end) {
            if (fenced) {
                // Fenced section: copied unchanged, line ends included.
                const Copied copied = copyUpToMarker(in, i, end, o);
                i = copied.i;
                o = copied.o;
                if (i == end) break;
                if (matchesAt(coded, i, kNedekodovatMarker)) {
                    fenced = false;
                    i += kNedekodovatMarker.size();
                } else {
                    *o++ = '<';
                    ++i;
                }
                continue;
            }
            const unsigned char c = in[i];
            std::int16_t v = table[c];
            if (isOutput(v)) {
                *o++ = static_cast<char>(v);
                ++i;
                continue;
            }
            if (v == kSpecial) {
                v = base[c];
                switch (c) {
                case '<':
                    if (matchesAt(coded, i, kNedekodovatMarker)) {
                        fenced = true;
                        i += kNedekodovatMarker.size();
                        continue;
                    }
                    break;
                case '\r':
                    if (i + 1 < n && in[i + 1] == '\n') v = '\r';
                    break;
                case '\n':
                    if (i > 0 && in[i - 1] == '\r') v = '\n';
                    break;
                case '(':
                    if (matchesAt(coded, i, kEofTriple)) {
                        const double s = roundHalfEven(kEofCode - code);
                        if (!(s >= 0.0 && s <= 255.0)) return failAt(CodingFailureKind::CannotDecode, i, s);
                        *o++ = static_cast<char>(static_cast<unsigned char>(s));
                        i += kEofTriple.size();
                        continue;
                    }
                    if (n - i >= codeText.size() + 2 && matchesAt(coded, i + 1, codeText) &&
                        in[i + 1 + codeText.size()] == ')') {
                        const std::size_t len = codeText.size() + 2;
                        std::memcpy(o, in + i, len);
                        o += len;
                        i += len;
                        continue;
                    }
                    break;
                }
                if (isOutput(v)) {
                    *o++ = static_cast<char>(v);
                    ++i;
                    continue;
                }
            }
            return failAt(CodingFailureKind::CannotDecode, i, roundHalfEven(c - code));
        }
        if (!pacer.next(i)) break;
        end = pacer.chunkEnd();
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return CodingResult{std::move(out), std::nullopt};
}

CodingResult asciiDecodeSimple(std::string_view coded, double code, const ProgressFn &progress) {
    Table table = shiftTable(-code, 0.0);
    table['\r'] = '\r';
    table['\n'] = '\n';

    const std::size_t n = coded.size();
    const auto *in = reinterpret_cast<const unsigned char *>(coded.data());
    std::string out(n, '\0');
    char *o = out.data();

    std::size_t i = 0;
    Pacer pacer(n, progress);
    std::size_t end = pacer.chunkEnd();
    for (;;) {
        for (; i < end; ++i) {
            const std::int16_t v = table[in[i]];
            if (!isOutput(v)) return failAt(CodingFailureKind::CannotDecode, i, roundHalfEven(in[i] - code));
            o[i] = static_cast<char>(v);
        }
        if (!pacer.next(i)) break;
        end = pacer.chunkEnd();
    }
    return CodingResult{std::move(out), std::nullopt};
}

std::optional<unsigned char> asciiCodeTypedChar(unsigned char plain, double code) {
    const double s = roundHalfEven(plain + code);
    if (!(s >= 0.0 && s <= 255.0)) return std::nullopt;
    return static_cast<unsigned char>(s);
}

} // namespace zk
