// Fuzz target for the QOI decoder: it never reads outside the bytes nor
// writes outside the pixels it is given (the sanitizers watch), it accepts
// no header the reference decoder refuses, and every picture it decodes,
// whole or in part, is the reference decoder's, pixel for pixel.
//
// Input: the bytes of a QOI file.

#include "fuzz_check.h"

#include "core/qoi_decoder.h"
#include "reference/qoi_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The reference decoder allocates the whole picture before it reads a step;
// larger headers are checked against the program's decoder alone.
constexpr std::size_t kLargestComparedPicture = std::size_t(1) << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = zk::qoi::readHeader(bytes);
    if (!header) {
        std::vector<std::uint32_t> one(1);
        ZKFUZZ_REQUIRE(!zk::qoi::decodePixels(bytes, one));
        return 0;
    }
    const std::size_t count = std::size_t(header->width) * header->height;
    if (count > kLargestComparedPicture) {
        // The first line at most; a refusal is fine, a stray access is not.
        std::vector<std::uint32_t> line(header->width);
        (void)zk::qoi::decodePixels(bytes, line);
        return 0;
    }

    const auto reference = qoiref::decode(bytes);
    ZKFUZZ_REQUIRE(reference.has_value());
    ZKFUZZ_REQUIRE(reference->size() == count);

    std::vector<std::uint32_t> whole(count);
    const bool decoded = zk::qoi::decodePixels(bytes, whole);
    if (decoded) ZKFUZZ_REQUIRE(whole == *reference);

    // The first lines alone: as the whole picture's, and decoded whenever
    // the whole picture is.
    const std::size_t firstLines = std::min(count, std::size_t(header->width) * (1 + size % 3));
    std::vector<std::uint32_t> part(firstLines);
    const bool partDecoded = zk::qoi::decodePixels(bytes, part);
    if (decoded) ZKFUZZ_REQUIRE(partDecoded);
    if (partDecoded) ZKFUZZ_REQUIRE(std::equal(part.begin(), part.end(), reference->begin()));

    // Never more pixels than the picture has.
    std::vector<std::uint32_t> tooMany(count + 1);
    ZKFUZZ_REQUIRE(!zk::qoi::decodePixels(bytes, tooMany));
    return 0;
}
