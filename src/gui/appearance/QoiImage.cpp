/*
 * Encodes QImages to QOI bytes and wraps the core's decoder for Qt's byte views and images.
 * decode() checks the header, makes a 32-bit QImage of the header's width and the kept lines, and
 * lets the core write straight into that image's pixel memory. encode() converts the image to
 * straight ARGB32 or RGB32 and writes the 14-byte header. It then walks the pixels row by row,
 * keeping the previous pixel, a run counter and a 64-entry table of seen colours, and picks a run,
 * index, diff, luma, RGB or RGBA op in that order. An eight-byte end marker closes the stream.
 */
#include "appearance/QoiImage.h"

#include "core/qoi_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qoi {
namespace {

// The decoder is the core's (core/qoi_decoder.h); the encoder, which only
// the tests and the skin generator use, works on QImage here.
constexpr char kMagic[4] = {'q', 'o', 'i', 'f'};
constexpr qsizetype kHeaderSize = qsizetype(zk::qoi::kHeaderSize);
constexpr std::array<std::uint8_t, 8> kEnd = {0, 0, 0, 0, 0, 0, 0, 1};

constexpr std::uint8_t kOpIndex = 0x00; // 00xxxxxx: a colour from the table
constexpr std::uint8_t kOpDiff = 0x40;  // 01rrggbb: small differences, bias 2
constexpr std::uint8_t kOpLuma = 0x80;  // 10gggggg rrrrbbbb: green difference, bias 32, others relative to it, bias 8
// A run stops at 62 pixels, stored as 61: the values 62 and 63 would make the bytes 0xC0 | 62 =
// 0xFE and 0xC0 | 63 = 0xFF, the RGB and RGBA tags.
constexpr std::uint8_t kOpRun = 0xC0;   // 11nnnnnn: the previous colour n + 1 times (n < 62)
constexpr std::uint8_t kOpRgb = 0xFE;
constexpr std::uint8_t kOpRgba = 0xFF;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba &) const = default;
    // The colour's position in the seen table: for opaque white, 255 × (3 + 5 + 7 + 11) = 6630,
    // and 6630 % 64 = 38.
    unsigned slot() const { return (r * 3u + g * 5u + b * 7u + a * 11u) % 64u; }
};

// Writes the four bytes most significant first, so 640 becomes 00 00 02 80.
void appendBigEndian(QByteArray &out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xFF));
}

// Views the same bytes as unsigned 8-bit values without copying; the viewed bytes must outlive the
// span.
std::span<const std::uint8_t> bytesOf(QByteArrayView bytes) {
    return {reinterpret_cast<const std::uint8_t *>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

} // namespace

bool looksLikeQoi(QByteArrayView bytes) { return zk::qoi::looksLikeQoi(bytesOf(bytes)); }

QImage decode(QByteArrayView bytes, int lines) {
    const std::optional<zk::qoi::Header> header = zk::qoi::readHeader(bytesOf(bytes));
    if (!header) return {};
    // A `lines` of zero or less keeps the whole height; otherwise the smaller of `lines` and the
    // height is kept, so a 480-line picture asked for 100 lines yields a 100-line image.
    const std::uint32_t kept = lines > 0 ? std::min(header->height, static_cast<std::uint32_t>(lines)) : header->height;
    QImage image(static_cast<int>(header->width), static_cast<int>(kept),
                 header->channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A zero width or kept height, or a size QImage cannot allocate, gives a null image, and
    // decoding stops before any pixel buffer is handed on.
    if (image.isNull()) return {};
    // 32-bit lines need no padding: the pixels are one run from the first line to the last.
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    // The span holds exactly as many words as the image, for example 640 × 100 = 64000 for a
    // 640-wide picture cut to 100 lines.
    const std::span<std::uint32_t> pixels(reinterpret_cast<std::uint32_t *>(image.bits()),
                                          std::size_t(header->width) * kept);
    if (!zk::qoi::decodePixels(bytesOf(bytes), pixels)) return {};
    return image;
}

QByteArray encode(const QImage &image) {
    const bool alpha = image.hasAlphaChannel();
    // Non-premultiplied ARGB32 or RGB32 holds one 32-bit word per pixel, so qRed and the others
    // read straight 8-bit channels.
    const QImage source = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(source.width());
    const auto height = static_cast<std::uint32_t>(source.height());

    QByteArray out;
    // Reserves the worst case: 5 bytes per pixel (an RGBA op) with alpha and 4 without. Without
    // alpha, every pixel and the starting previous pixel have alpha 255, so the RGBA op cannot
    // occur.
    out.reserve(kHeaderSize + qsizetype(width) * height * (alpha ? 5 : 4) + qsizetype(kEnd.size()));
    out.append(kMagic, 4);
    appendBigEndian(out, width);
    appendBigEndian(out, height);
    out.append(static_cast<char>(alpha ? 4 : 3));
    out.append(static_cast<char>(0)); // sRGB with linear alpha

    std::array<Rgba, 64> seen{};
    // Encoder and decoder must start from the same state, opaque black as the previous pixel and a
    // zeroed table; otherwise index and difference ops would name different colours.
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
                // A run is flushed at 62 repeats, the most one op carries, so 62 goes out as 0xC0
                // | 61 = 0xFD.
                if (++run == 62) {
                    put(kOpRun | (run - 1));
                    run = 0;
                }
                continue;
            }
            // A different colour first ends any pending run, so the run's op comes before the new
            // pixel's.
            if (run > 0) {
                put(kOpRun | (run - 1));
                run = 0;
            }
            const unsigned slot = px.slot();
            // A table hit costs one byte. A miss stores the colour at its slot and falls through
            // to the difference ops, so a later repeat of this colour finds it.
            if (seen[slot] == px) {
                put(kOpIndex | slot);
            } else {
                seen[slot] = px;
                if (px.a == previous.a) {
                    // Channel differences wrap modulo 256 through the int8_t cast: going from r =
                    // 255 to r = 0 gives -255, which becomes 1.
                    const int dr = static_cast<std::int8_t>(px.r - previous.r);
                    const int dg = static_cast<std::int8_t>(px.g - previous.g);
                    const int db = static_cast<std::int8_t>(px.b - previous.b);
                    const int drg = dr - dg;
                    const int dbg = db - dg;
                    if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                        // Each difference in -2..1 is stored plus 2 in two bits: dr = -1, dg = 0,
                        // db = 1 gives 0x40 | 0x10 | 0x08 | 0x03 = 0x5B.
                        put(kOpDiff | unsigned(dr + 2) << 4 | unsigned(dg + 2) << 2 | unsigned(db + 2));
                    } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
                        // Green goes in -32..31 plus 32, and red and blue relative to green in
                        // -8..7 plus 8: dg = 10, dr = 13, db = 5 gives 0xAA, then 0xB3.
                        put(kOpLuma | unsigned(dg + 32));
                        put(unsigned(drg + 8) << 4 | unsigned(dbg + 8));
                    } else {
                        put(kOpRgb);
                        put(px.r);
                        put(px.g);
                        put(px.b);
                    }
                } else {
                    // A changed alpha always takes the five-byte form, because the diff and luma
                    // ops carry no alpha.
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
    // A run still pending at the last pixel is written before the end marker.
    if (run > 0) put(kOpRun | (run - 1));
    for (std::uint8_t b : kEnd) put(b);
    return out;
}

} // namespace qoi
