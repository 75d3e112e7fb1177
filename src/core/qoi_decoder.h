#pragma once
// Decoder of the "Quite OK Image" format (QOI), the skin pictures' format.
// Pure C++ so that a fuzz target can check it against the format's reference
// decoder; the window layer wraps it in a QImage (appearance/QoiImage.h).
//
// It decodes as the reference decoder does, step for step: the colour table
// starts all zero, the previous colour starts opaque black, every step (a
// run and an index included) puts the colour it ends with into the table,
// and steps begin only before the 8 bytes that end the file. Where the
// reference decoder repeats the last colour when the steps run out, this one
// refuses the picture: a skin cut short is no skin.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zk::qoi {

// Far beyond any window's picture; keeps a damaged header from asking for gigabytes.
inline constexpr std::uint32_t kLargestSide = 16384;
inline constexpr std::size_t kHeaderSize = 14;
// Every QOI file ends with these 8 bytes (seven zeros and a one).
inline constexpr std::size_t kEndSize = 8;

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t channels = 0;   // 3 (no alpha) or 4
    std::uint8_t colorspace = 0; // 0 sRGB with linear alpha, 1 all linear
};

// The bytes begin with QOI's magic "qoif".
bool looksLikeQoi(std::span<const std::uint8_t> bytes) noexcept;

// The header of a QOI picture, or nothing when it is no QOI header the
// program accepts (sides 1..kLargestSide, 3 or 4 channels, colour space 0
// or 1, room for the end bytes).
std::optional<Header> readHeader(std::span<const std::uint8_t> bytes) noexcept;

// Decodes the picture's first out.size() pixels, line by line, into out as
// 0xAARRGGBB (Qt's QRgb); a picture without alpha gets alpha 255. False when
// the header is not accepted, out holds more pixels than the picture, or the
// steps end before out is full. Never reads outside bytes or writes outside out.
bool decodePixels(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> out) noexcept;

} // namespace zk::qoi
