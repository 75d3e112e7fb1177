#include "core/qoi_decoder.h"

#include <algorithm>
#include <array>

namespace zk::qoi {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'q', 'o', 'i', 'f'};

constexpr std::uint8_t kOpDiff = 0x40; // 01rrggbb: small differences, bias 2 (below: 00iiiiii, an index)
constexpr std::uint8_t kOpLuma = 0x80; // 10gggggg rrrrbbbb: green difference, bias 32, others relative to it, bias 8
constexpr std::uint8_t kOpRun = 0xC0;  // 11nnnnnn: the previous colour n + 1 times (n < 62)
constexpr std::uint8_t kOpRgb = 0xFE;  // then 0xFF: red, green, blue and alpha
// A run repeats a colour at most this often, so a picture needs one byte of
// steps per this many pixels at least.
constexpr std::size_t kLongestRun = 62;

std::uint32_t readBigEndian(const std::uint8_t *p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}
constexpr std::uint32_t red(std::uint32_t c) { return (c >> 16) & 0xFF; }
constexpr std::uint32_t green(std::uint32_t c) { return (c >> 8) & 0xFF; }
constexpr std::uint32_t blue(std::uint32_t c) { return c & 0xFF; }
constexpr std::uint32_t alpha(std::uint32_t c) { return c >> 24; }

constexpr unsigned slot(std::uint32_t c) {
    return (red(c) * 3u + green(c) * 5u + blue(c) * 7u + alpha(c) * 11u) % 64u;
}

} // namespace

bool looksLikeQoi(std::span<const std::uint8_t> bytes) noexcept {
    return bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
}

std::optional<Header> readHeader(std::span<const std::uint8_t> bytes) noexcept {
    if (!looksLikeQoi(bytes) || bytes.size() < kHeaderSize + kEndSize) return std::nullopt;
    const Header header{readBigEndian(&bytes[4]), readBigEndian(&bytes[8]), bytes[12], bytes[13]};
    if (header.width == 0 || header.height == 0 || header.width > kLargestSide || header.height > kLargestSide)
        return std::nullopt;
    if ((header.channels != 3 && header.channels != 4) || header.colorspace > 1) return std::nullopt;
    return header;
}

bool decodePixels(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> out) noexcept {
    const std::optional<Header> header = readHeader(bytes);
    if (!header || out.size() > std::size_t(header->width) * header->height) return false;
    // Steps begin before the end bytes; the bytes a step reads after its
    // first may reach into them, as in the reference decoder.
    const std::uint8_t *p = bytes.data() + kHeaderSize;
    const std::uint8_t *const stepsEnd = bytes.data() + bytes.size() - kEndSize;
    const std::uint8_t *const end = bytes.data() + bytes.size();
    if (out.size() > std::size_t(stepsEnd - p) * kLongestRun) return false; // cannot be there: fail before decoding

    // The table holds colours with their alpha even in a picture without
    // one: the slots depend on it.
    const std::uint32_t opaque = header->channels == 3 ? rgba(0, 0, 0, 255) : 0u;
    std::array<std::uint32_t, 64> seen{};
    std::uint32_t px = rgba(0, 0, 0, 255);
    auto at = out.begin();
    while (at != out.end()) {
        if (p >= stepsEnd) return false; // cut short
        const std::uint8_t op = *p++;
        // Every colour but the slots' first zeros is stored in its own slot,
        // so an index step stores again only a zero (in slot 0, its own), and
        // a run the colour it repeats (the first may not be stored yet).
        if (op < kOpDiff) { // index
            px = seen[op];
            if (px == 0) seen[0] = 0;
            *at++ = px | opaque;
            continue;
        }
        if (op >= kOpRun && op < kOpRgb) { // run
            const std::size_t count = std::min<std::size_t>((op & 0x3Fu) + 1u, std::size_t(out.end() - at));
            seen[slot(px)] = px;
            at = std::fill_n(at, count, px | opaque);
            continue;
        }
        if (op < kOpLuma) { // diff: each channel -2..1, wrapping
            const std::uint32_t dr = (op >> 4) & 3u, dg = (op >> 2) & 3u, db = op & 3u;
            px = rgba(red(px) + dr - 2, green(px) + dg - 2, blue(px) + db - 2, alpha(px));
        } else if (op < kOpRun) { // luma
            if (p >= end) return false;
            const std::uint8_t rb = *p++;
            const std::uint32_t dg = (op & 0x3Fu) - 32u; // wraps: the sums below are taken modulo 256
            px = rgba(red(px) + dg + (rb >> 4) - 8u, green(px) + dg, blue(px) + dg + (rb & 0x0Fu) - 8u, alpha(px));
        } else if (op == kOpRgb) {
            if (end - p < 3) return false;
            px = rgba(p[0], p[1], p[2], alpha(px));
            p += 3;
        } else { // rgba
            if (end - p < 4) return false;
            px = rgba(p[0], p[1], p[2], p[3]);
            p += 4;
        }
        seen[slot(px)] = px;
        *at++ = px | opaque;
    }
    return true;
}

} // namespace zk::qoi
