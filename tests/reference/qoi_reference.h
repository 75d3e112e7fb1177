#pragma once
// The QOI reference decoder's answer in the form the program's decoder gives
// (core/qoi_decoder.h): pixels as 0xAARRGGBB, alpha 255 in a picture
// without alpha. Shared by the tests and the fuzz target.

#include <qoi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qoiref {

inline std::optional<std::vector<std::uint32_t>> decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return std::nullopt;
    qoi_desc desc{};
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> pixels(
        static_cast<std::uint8_t *>(qoi_decode(bytes.data(), static_cast<int>(bytes.size()), &desc, 0)), &std::free);
    if (!pixels) return std::nullopt;
    const std::size_t count = std::size_t(desc.width) * desc.height;
    std::vector<std::uint32_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *px = pixels.get() + i * desc.channels;
        const std::uint32_t alpha = desc.channels == 4 ? px[3] : 255u;
        out[i] = alpha << 24 | std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
    }
    return out;
}

// A picture of width x height pixels given as 0xAARRGGBB, in the reference
// encoder's QOI form; with 3 channels alpha is left out.
inline std::vector<std::uint8_t> encode(const std::vector<std::uint32_t> &argb, unsigned width, unsigned height,
                                        unsigned char channels) {
    std::vector<std::uint8_t> raw;
    raw.reserve(argb.size() * channels);
    for (const std::uint32_t c : argb) {
        raw.push_back(static_cast<std::uint8_t>(c >> 16));
        raw.push_back(static_cast<std::uint8_t>(c >> 8));
        raw.push_back(static_cast<std::uint8_t>(c));
        if (channels == 4) raw.push_back(static_cast<std::uint8_t>(c >> 24));
    }
    const qoi_desc desc{width, height, channels, QOI_SRGB};
    int size = 0;
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> coded(
        static_cast<std::uint8_t *>(qoi_encode(raw.data(), &desc, &size)), &std::free);
    if (!coded) return {};
    return {coded.get(), coded.get() + size};
}

} // namespace qoiref
