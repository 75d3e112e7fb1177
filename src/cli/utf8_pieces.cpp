#include "cli/utf8_pieces.h"

#include "core/cp1250.h"

#include <array>

namespace zk::cli {

Utf8Reader::Utf8Reader(std::size_t remembered) : where_(remembered == 0 ? 1 : remembered) {}

void Utf8Reader::put(std::string &out, unsigned char byte, std::uint64_t from) {
    out.push_back(static_cast<char>(byte));
    where_[outputPosition_++ % where_.size()] = from;
}

void Utf8Reader::putCodePoint(std::string &out, char32_t codePoint, std::uint64_t from) {
    const bool wellFormed = codePoint >= smallest_ && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
    put(out, wellFormed ? cp1250::fromUnicodeOrQuestion(codePoint) : static_cast<unsigned char>('?'), from);
}

void Utf8Reader::convert(std::string_view piece, std::string &out) {
    for (const char ch : piece) {
        const auto b = static_cast<unsigned char>(ch);
        const std::uint64_t at = inputPosition_++;
        if (missing_ > 0) {
            if ((b & 0xC0) == 0x80) {
                codePoint_ = (codePoint_ << 6) | (b & 0x3Fu);
                if (--missing_ == 0) putCodePoint(out, codePoint_, start_);
                continue;
            }
            // Cut short: the broken character is one "?", and this byte starts afresh.
            missing_ = 0;
            put(out, '?', start_);
        }
        if (b < 0x80) {
            put(out, b, at);
            continue;
        }
        start_ = at;
        if (b >= 0xC2 && b <= 0xDF) {
            missing_ = 1;
            codePoint_ = b & 0x1Fu;
            smallest_ = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            missing_ = 2;
            codePoint_ = b & 0x0Fu;
            smallest_ = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            missing_ = 3;
            codePoint_ = b & 0x07u;
            smallest_ = 0x10000;
        } else {
            put(out, '?', at);
        }
    }
}

void Utf8Reader::finish(std::string &out) {
    if (missing_ > 0) put(out, '?', start_);
    missing_ = 0;
}

void appendUtf8(std::string_view cp1250, std::string &out) {
    struct Encoded {
        std::array<char, 3> bytes;
        std::uint8_t size;
    };
    static const std::array<Encoded, 256> table = [] {
        std::array<Encoded, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b) {
            const std::string s = cp1250::toUtf8(std::string(1, static_cast<char>(b)));
            for (std::size_t k = 0; k < s.size() && k < 3; ++k) t[b].bytes[k] = s[k];
            t[b].size = static_cast<std::uint8_t>(s.size());
        }
        return t;
    }();
    for (const char ch : cp1250) {
        const Encoded &e = table[static_cast<unsigned char>(ch)];
        out.append(e.bytes.data(), e.size);
    }
}

} // namespace zk::cli
