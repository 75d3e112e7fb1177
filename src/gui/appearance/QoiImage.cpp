#include "appearance/QoiImage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qoi {
namespace {

constexpr char kMagic[4] = {'q', 'o', 'i', 'f'};
constexpr qsizetype kHeaderSize = 14;
constexpr std::array<std::uint8_t, 8> kEnd = {0, 0, 0, 0, 0, 0, 0, 1};
// Far beyond any window's picture; keeps a damaged header from asking for gigabytes.
constexpr std::uint32_t kLargestSide = 16384;

constexpr std::uint8_t kOpIndex = 0x00; // 00xxxxxx: a colour from the table
constexpr std::uint8_t kOpDiff = 0x40;  // 01rrggbb: small differences, bias 2
constexpr std::uint8_t kOpLuma = 0x80;  // 10gggggg rrrrbbbb: green difference, bias 32, others relative to it, bias 8
constexpr std::uint8_t kOpRun = 0xC0;   // 11nnnnnn: the previous colour n + 1 times (n < 62)
constexpr std::uint8_t kOpRgb = 0xFE;
constexpr std::uint8_t kOpRgba = 0xFF;
constexpr std::uint8_t kTwoBits = 0xC0;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba &) const = default;
    unsigned slot() const { return (r * 3u + g * 5u + b * 7u + a * 11u) % 64u; }
};

std::uint32_t readBigEndian(const std::uint8_t *p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void appendBigEndian(QByteArray &out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xFF));
}

} // namespace

bool looksLikeQoi(QByteArrayView bytes) { return bytes.size() >= 4 && bytes.first(4) == QByteArrayView(kMagic, 4); }

QImage decode(QByteArrayView bytes, int lines) {
    if (!looksLikeQoi(bytes) || bytes.size() < kHeaderSize) return {};
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    const std::uint32_t width = readBigEndian(data + 4);
    const std::uint32_t height = readBigEndian(data + 8);
    const std::uint8_t channels = data[12];
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return {};
    if (channels != 3 && channels != 4) return {};
    const std::uint32_t kept = lines > 0 ? std::min(height, static_cast<std::uint32_t>(lines)) : height;

    QImage image(static_cast<int>(width), static_cast<int>(kept),
                 channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    // 32-bit lines need no padding: the pixels are one run from the first line to the last.
    auto *out = reinterpret_cast<QRgb *>(image.bits());
    QRgb *const outEnd = out + std::size_t(width) * kept;

    // Colours as QRgb (0xAARRGGBB) throughout; the table starts all zero.
    std::array<QRgb, 64> seen{};
    const auto slot = [](QRgb c) {
        return (qRed(c) * 3u + qGreen(c) * 5u + qBlue(c) * 7u + qAlpha(c) * 11u) % 64u;
    };
    QRgb px = qRgba(0, 0, 0, 255);
    const std::uint8_t *p = data + kHeaderSize;
    const std::uint8_t *const end = data + bytes.size();
    while (out < outEnd) {
        if (p >= end) return {}; // cut short
        const std::uint8_t op = *p++;
        if (op < kOpDiff) { // index
            px = seen[op];
            *out++ = px;
            continue;
        }
        if (op >= kOpRun && op < kOpRgb) {
            const std::size_t n = std::min<std::size_t>((op & 0x3Fu) + 1u, std::size_t(outEnd - out));
            out = std::fill_n(out, n, px);
            continue; // the table already holds px
        }
        if (op < kOpLuma) { // diff: each channel -2..1, wrapping
            const int dr = ((op >> 4) & 3) - 2, dg = ((op >> 2) & 3) - 2, db = (op & 3) - 2;
            px = qRgba((qRed(px) + dr) & 0xFF, (qGreen(px) + dg) & 0xFF, (qBlue(px) + db) & 0xFF, qAlpha(px));
        } else if (op < kOpRun) { // luma
            if (p >= end) return {};
            const std::uint8_t rb = *p++;
            const int dg = (op & 0x3F) - 32;
            px = qRgba((qRed(px) + dg + (rb >> 4) - 8) & 0xFF, (qGreen(px) + dg) & 0xFF,
                       (qBlue(px) + dg + (rb & 0x0F) - 8) & 0xFF, qAlpha(px));
        } else if (op == kOpRgb) {
            if (end - p < 3) return {};
            px = qRgba(p[0], p[1], p[2], qAlpha(px));
            p += 3;
        } else {
            if (end - p < 4) return {};
            px = qRgba(p[0], p[1], p[2], p[3]);
            p += 4;
        }
        seen[slot(px)] = px;
        *out++ = px;
    }
    return image;
}

QByteArray encode(const QImage &image) {
    const bool alpha = image.hasAlphaChannel();
    const QImage source = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(source.width());
    const auto height = static_cast<std::uint32_t>(source.height());

    QByteArray out;
    out.reserve(kHeaderSize + qsizetype(width) * height * (alpha ? 5 : 4) + qsizetype(kEnd.size()));
    out.append(kMagic, 4);
    appendBigEndian(out, width);
    appendBigEndian(out, height);
    out.append(static_cast<char>(alpha ? 4 : 3));
    out.append(static_cast<char>(0)); // sRGB with linear alpha

    std::array<Rgba, 64> seen{};
    Rgba previous{0, 0, 0, 255};
    unsigned run = 0;
    const auto put = [&out](unsigned byte) { out.append(static_cast<char>(byte)); };
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            const QRgb c = line[x];
            const Rgba px{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                          static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(alpha ? qAlpha(c) : 255)};
            if (px == previous) {
                if (++run == 62) {
                    put(kOpRun | (run - 1));
                    run = 0;
                }
                continue;
            }
            if (run > 0) {
                put(kOpRun | (run - 1));
                run = 0;
            }
            const unsigned slot = px.slot();
            if (seen[slot] == px) {
                put(kOpIndex | slot);
            } else {
                seen[slot] = px;
                if (px.a == previous.a) {
                    const int dr = static_cast<std::int8_t>(px.r - previous.r);
                    const int dg = static_cast<std::int8_t>(px.g - previous.g);
                    const int db = static_cast<std::int8_t>(px.b - previous.b);
                    const int drg = dr - dg;
                    const int dbg = db - dg;
                    if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                        put(kOpDiff | unsigned(dr + 2) << 4 | unsigned(dg + 2) << 2 | unsigned(db + 2));
                    } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
                        put(kOpLuma | unsigned(dg + 32));
                        put(unsigned(drg + 8) << 4 | unsigned(dbg + 8));
                    } else {
                        put(kOpRgb);
                        put(px.r);
                        put(px.g);
                        put(px.b);
                    }
                } else {
                    put(kOpRgba);
                    put(px.r);
                    put(px.g);
                    put(px.b);
                    put(px.a);
                }
            }
            previous = px;
        }
    }
    if (run > 0) put(kOpRun | (run - 1));
    for (std::uint8_t b : kEnd) put(b);
    return out;
}

} // namespace qoi
