/*
 * Builds two tables for each character set, once. One gives the Unicode code point of each of its
 * bytes, taken from iconv. The other gives, for each code page 1250 byte, the byte this set uses
 * for the same character. guess scores the bytes above 127 under each set's reading. toBox and
 * fromBox convert text through these tables. Code page 1250 uses the program's own table and never
 * calls iconv.
 */
#include "core/eight_bit.h"

#include "core/cp1250.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <unordered_map>

namespace zk::eightbit {
namespace {

// Marks a byte that iconv could not turn into exactly one character. Such bytes get no entry in
// the reverse table.
constexpr char32_t kNoCharacter = 0xFFFD;

// A character set's bytes in Unicode, and back. Taken from iconv rather
// than written out, so that the program reads these sets exactly as the
// system's other tools do.
struct Tables {
    std::array<char32_t, 256> unicode{};
    // For each code page 1250 byte: its byte here, or -1 where this set lacks it.
    std::array<std::int16_t, 256> fromCp1250{};
};

// The table starts as code page 1250's, which is the final table for Cp1250. For the other sets
// every entry is overwritten. If iconv_open fails, every byte of that set reads as kNoCharacter,
// so toBox turns each byte into "?" and fromBox finds no byte for any character.
Tables makeTables(Charset charset) {
    Tables t;
    for (std::size_t b = 0; b < t.unicode.size(); ++b) t.unicode[b] = cp1250::toUnicode(static_cast<unsigned char>(b));
    if (charset != Charset::Cp1250) {
        const iconv_t cd = ::iconv_open("UTF-32LE", std::string(iconvName(charset)).c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            t.unicode.fill(kNoCharacter);
        } else {
            for (std::size_t b = 0; b < t.unicode.size(); ++b) {
                char in = static_cast<char>(b);
                std::array<unsigned char, 4> out{};
                char *ip = &in, *op = reinterpret_cast<char *>(out.data());
                std::size_t il = 1, ol = out.size();
                ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // The conversion counts as a success only when all four output bytes were written,
                // which means exactly one UTF-32 character.
                const bool ok = ::iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && ol == 0;
                // The output is UTF-32LE, assembled low byte first. For example, {0x0D, 0x01, 0,
                // 0} gives 0x010D.
                t.unicode[b] = ok ? static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24)
                                  : kNoCharacter;
            }
            ::iconv_close(cd);
        }
    }
    // emplace keeps the first byte it sees for a code point. If two bytes read as the same
    // character, the lower byte is the one written back.
    std::unordered_map<char32_t, unsigned char> bytes;
    for (std::size_t b = 0; b < t.unicode.size(); ++b)
        if (t.unicode[b] != kNoCharacter) bytes.emplace(t.unicode[b], static_cast<unsigned char>(b));
    for (std::size_t b = 0; b < t.fromCp1250.size(); ++b) {
        const auto found = bytes.find(cp1250::toUnicode(static_cast<unsigned char>(b)));
        t.fromCp1250[b] = found != bytes.end() ? found->second : std::int16_t{-1};
    }
    return t;
}

// The array is indexed by the enum's value, so its order must match the order of Charset.
const Tables &tables(Charset charset) {
    static const std::array<Tables, 3> all{makeTables(Charset::Cp1250), makeTables(Charset::Iso8859_2),
                                           makeTables(Charset::Ibm852)};
    return all[static_cast<std::size_t>(charset)];
}

// How much a character read from a byte above 127 looks like Slovak or
// Czech text: their own letters most, other Latin letters a little,
// typographic marks not at all, other symbols less, box drawing and control
// codes (which a text never holds) least.
int weight(char32_t c) {
    static constexpr std::u32string_view kOwnLetters = U"áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ";
    // This check must come before the letter range below, which would otherwise give these letters
    // only 1.
    if (kOwnLetters.find(c) != std::u32string_view::npos) return 4;
    if (c >= 0x80 && c <= 0x9F) return -12;                      // C1 controls
    if (c >= 0x2500 && c <= 0x25FF) return -6;                   // box drawing, blocks
    if ((c >= 0xC0 && c <= 0x17F) && c != 0xD7 && c != 0xF7) return 1; // letters
    if ((c >= 0x2010 && c <= 0x2026) || c == 0x20AC || c == 0xA0 || c == 0xA7 || c == 0xB0) return 0;
    return -3;
}

} // namespace

std::string_view iconvName(Charset charset) {
    switch (charset) {
    case Charset::Cp1250: return "CP1250";
    case Charset::Iso8859_2: return "ISO-8859-2";
    case Charset::Ibm852: return "IBM852";
    }
    return "CP1250";
}

// The bytes are counted once. Each set's score is then the sum of count × weight over the bytes
// 0x80..0xFF only. For example, three bytes read as Slovak letters and one read as box drawing
// give 3 × 4 − 6 = 6.
Charset guess(std::string_view bytes) {
    std::array<long, 256> counts{};
    for (const char c : bytes) ++counts[static_cast<unsigned char>(c)];
    Charset best = Charset::Cp1250;
    long bestScore = 0;
    bool first = true;
    for (const Charset charset : {Charset::Cp1250, Charset::Iso8859_2, Charset::Ibm852}) {
        const Tables &t = tables(charset);
        long score = 0;
        for (std::size_t b = 0x80; b < counts.size(); ++b)
            if (counts[b] != 0) score += counts[b] * weight(t.unicode[b]);
        // first ensures that Cp1250 is taken even when its score is negative. The strict ">" keeps
        // the earlier set on a tie, so text without high bytes (all scores 0) stays Cp1250.
        if (first || score > bestScore) {
            best = charset;
            bestScore = score;
            first = false;
        }
    }
    return best;
}

ToBox toBox(std::string_view bytes, Charset charset) {
    ToBox out;
    // Code page 1250 is already the box's character set, so the bytes are copied unchanged.
    if (charset == Charset::Cp1250) {
        out.text.assign(bytes);
        return out;
    }
    const Tables &t = tables(charset);
    out.text.reserve(bytes.size());
    for (const char c : bytes) {
        const char32_t u = t.unicode[static_cast<unsigned char>(c)];
        const auto byte = cp1250::fromUnicode(u);
        // The post-increment tests the old count, so firstUnmappable is set only for the first
        // unmappable character.
        if (!byte && out.unmappable++ == 0) out.firstUnmappable = u;
        out.text += static_cast<char>(byte.value_or('?'));
    }
    return out;
}

std::string fromBox(std::string_view box, Charset charset) {
    // Code page 1250 needs no conversion. For the other sets, a box byte with no counterpart (-1)
    // becomes "?".
    if (charset == Charset::Cp1250) return std::string(box);
    const Tables &t = tables(charset);
    std::string out;
    out.reserve(box.size());
    for (const char c : box) {
        const std::int16_t b = t.fromCp1250[static_cast<unsigned char>(c)];
        out += b >= 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

std::optional<char32_t> firstMissing(std::string_view box, Charset charset) {
    // The box holds code page 1250, so that set never lacks a character. For the other sets, the
    // first box byte whose table entry is -1 is returned as its Unicode code point.
    if (charset == Charset::Cp1250) return std::nullopt;
    const Tables &t = tables(charset);
    for (const char c : box)
        if (t.fromCp1250[static_cast<unsigned char>(c)] < 0) return cp1250::toUnicode(static_cast<unsigned char>(c));
    return std::nullopt;
}

} // namespace zk::eightbit
