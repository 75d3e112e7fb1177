// The QOI decoder against the format's reference decoder: hand-written step
// sequences for the table's and the runs' corner cases, generated pictures
// that use every kind of step, and the shipped skins.

#include "core/qoi_decoder.h"

#include "reference/qoi_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

// decodePixels must fill exactly pixelCount pixels; its refusal becomes nullopt.
std::optional<Pixels> decode(const Bytes &bytes, std::size_t pixelCount) {
    Pixels out(pixelCount);
    if (!zk::qoi::decodePixels(bytes, out)) return std::nullopt;
    return out;
}

// Widening to size_t before multiplying keeps width times height from overflowing 32 bits.
std::optional<Pixels> decodeWhole(const Bytes &bytes) {
    const auto header = zk::qoi::readHeader(bytes);
    if (!header) return std::nullopt;
    return decode(bytes, std::size_t(header->width) * header->height);
}

// A QOI file of the given steps: header, steps, end bytes.
Bytes qoiFile(std::uint32_t width, std::uint32_t height, std::uint8_t channels, const Bytes &steps) {
    // The header is the magic bytes, then width and height as four bytes each, then channels and
    // colour space 0. The steps follow, then the eight end bytes, seven zeros and a one.
    Bytes out = {'q', 'o', 'i', 'f'};
    // Shifts of 24, 16, 8 and 0 write each side most significant byte first.
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    out.push_back(channels);
    out.push_back(0);
    out.insert(out.end(), steps.begin(), steps.end());
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return out;
}

// Both decoders must accept the file and give the same number of pixels. On a difference, the
// first differing pixel's index is reported with both values in hex.
void expectSameAsReference(const Bytes &bytes, const std::string &what) {
    const auto reference = qoiref::decode(bytes);
    ASSERT_TRUE(reference) << what;
    const auto ours = decodeWhole(bytes);
    ASSERT_TRUE(ours) << what;
    ASSERT_EQ(ours->size(), reference->size()) << what;
    if (*ours == *reference) return;
    // std::mismatch with a single end iterator is valid here because both vectors were just
    // checked to have the same size.
    const auto [mine, theirs] = std::mismatch(ours->begin(), ours->end(), reference->begin());
    FAIL() << what << ": pixel " << (mine - ours->begin()) << std::hex << " is " << *mine << ", the reference's "
           << *theirs;
}

// Pixels are written as 0xAARRGGBB, for example 0xFF000000 for the opaque black start colour. The
// height is not stored but derived from the number of expected pixels.
struct StepCase {
    const char *what;
    std::uint32_t width;
    std::uint8_t channels;
    Bytes steps;
    Pixels expected;
};

TEST(QoiDecoder, DecodesCornerCasesOfTheTableAsTheReference) {
    const StepCase cases[] = {
        // The run's colour goes into the table: opaque black's slot is 53.
        {"run of the start colour, then its slot", 3, 4, {0xC0, 0x35, 0x07}, {0xFF000000, 0xFF000000, 0x00000000}},
        {"a slot never written is transparent black", 2, 4, {0x07, 0x07}, {0x00000000, 0x00000000}},
        // An index step puts its colour into that colour's own slot: zero
        // taken from slot 5 replaces the colour in slot 0.
        {"index step rewrites the table",
         3,
         4,
         {0xFF, 0x40, 0x00, 0x00, 0x00, 0x05, 0x00},
         {0x00400000, 0x00000000, 0x00000000}},
        {"diff wraps around", 2, 4, {0x40, 0x7F}, {0xFFFEFEFE, 0xFFFFFFFF}},
        {"luma with both extremes", 2, 4, {0x80, 0x00, 0xBF, 0xFF}, {0xFFD8E0D8, 0xFFFEFFFE}},
        {"rgb keeps alpha", 2, 4, {0xFF, 1, 2, 3, 4, 0xFE, 9, 8, 7}, {0x04010203, 0x04090807}},
        {"alpha step in a picture without alpha", 2, 3, {0xFF, 1, 2, 3, 4, 0xC0}, {0xFF010203, 0xFF010203}},
        {"run longer than the picture stops at its end", 3, 3, {0xFD}, {0xFF000000, 0xFF000000, 0xFF000000}},
        {"run over a line end", 2, 4, {0xFE, 5, 6, 7, 0xC2}, {0xFF050607, 0xFF050607, 0xFF050607, 0xFF050607}},
    };
    for (const StepCase &c : cases) {
        // The height is the expected count divided by the width; for example, "run over a line
        // end" has 4 pixels at width 2, giving height 2.
        const auto height = static_cast<std::uint32_t>(c.expected.size() / c.width);
        const Bytes file = qoiFile(c.width, height, c.channels, c.steps);
        // The case's own expectation is checked against the reference decoder first, so a wrong
        // table entry shows up as such and is not blamed on the decoder.
        EXPECT_EQ(qoiref::decode(file), c.expected) << c.what << " (the case's own expectation)";
        EXPECT_EQ(decodeWhole(file), c.expected) << c.what;
    }
}

// Stretches of every kind: runs (some longer than one step holds), colours
// seen before, small and middle steps, jumps, and alpha changes.
Pixels generatedPicture(std::size_t count, unsigned seed) {
    // A fixed seed gives the same picture on every run, so failures can be repeated.
    std::mt19937 rng(seed);
    // below(n) gives 0..n-1 by taking the random number modulo n.
    const auto below = [&rng](unsigned n) { return static_cast<int>(rng() % n); };
    Pixels palette;
    for (int i = 0; i < 12; ++i) palette.push_back(static_cast<std::uint32_t>(rng()));
    Pixels out;
    std::uint32_t c = 0xFF000000;
    const auto channel = [](std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    const auto make = [](int a, int r, int g, int b) {
        // Masking with 0xFF wraps channels that leave 0..255; for example, red 0 with a change of
        // -2 becomes 254.
        return std::uint32_t(a & 0xFF) << 24 | std::uint32_t(r & 0xFF) << 16 | std::uint32_t(g & 0xFF) << 8 |
               std::uint32_t(b & 0xFF);
    };
    while (out.size() < count) {
        // Each stretch of 1..140 pixels uses one kind of change. A stretch may be cut short when
        // the picture is full.
        const int kind = below(6), length = 1 + below(140);
        for (int i = 0; i < length && out.size() < count; ++i) {
            const int a = channel(c, 24), r = channel(c, 16), g = channel(c, 8), b = channel(c, 0);
            switch (kind) {
            // Kind 0 repeats the colour. Kind 1 picks one of 12 palette colours. Kind 2 moves each
            // channel by -2..1. Kind 3 moves green by -32..31 and red and blue by a further -8..7.
            // Kind 4 takes random RGB but keeps alpha. Kind 5 takes random alpha and moves red by
            // -1..1.
            case 0: break; // run
            case 1: c = palette[std::size_t(below(12))]; break;
            case 2: c = make(a, r + below(4) - 2, g + below(4) - 2, b + below(4) - 2); break;
            case 3: {
                const int dg = below(64) - 32;
                c = make(a, r + dg + below(16) - 8, g + dg, b + dg + below(16) - 8);
                break;
            }
            case 4: c = make(a, int(rng()), int(rng()), int(rng())); break;
            default: c = make(int(rng()), r + below(3) - 1, g, b); break;
            }
            out.push_back(c);
        }
    }
    return out;
}

TEST(QoiDecoder, DecodesGeneratedPicturesAsTheReference) {
    struct Size {
        unsigned width, height;
    };
    for (const std::uint8_t channels : {std::uint8_t(3), std::uint8_t(4)})
        for (const Size size : {Size{1, 1}, Size{7, 3}, Size{64, 40}, Size{301, 97}}) {
            // The seed width + channels differs for every size and channel count, so each file
            // gets its own picture.
            const Pixels picture = generatedPicture(std::size_t(size.width) * size.height, size.width + channels);
            // The comparison is with the reference decoder's output and not with picture, because
            // a 3-channel file does not keep the generated alpha.
            const Bytes file = qoiref::encode(picture, size.width, size.height, channels);
            ASSERT_FALSE(file.empty());
            expectSameAsReference(file, std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                                            std::to_string(channels) + " channels");
        }
}

TEST(QoiDecoder, DecodesTheShippedSkinsAsTheReference) {
    int skins = 0;
    // The loop scans ZK_DATA_DIR for files named Skin*.skn. Expecting 9 catches a skin that is
    // missing or skipped by the name filter.
    for (const auto &entry : std::filesystem::directory_iterator(ZK_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("Skin") || entry.path().extension() != ".skn") continue;
        // The buffer is sized to the file before reading, so the whole file is read into it.
        Bytes file(std::filesystem::file_size(entry.path()));
        std::ifstream(entry.path(), std::ios::binary).read(reinterpret_cast<char *>(file.data()), std::streamsize(file.size()));
        expectSameAsReference(file, name);
        ++skins;
    }
    EXPECT_EQ(skins, 9);
}

TEST(QoiDecoder, DecodesTheFirstPixelsAlone) {
    const Pixels picture = generatedPicture(50 * 20, 7);
    const Bytes file = qoiref::encode(picture, 50, 20, 4);
    // Decoding only the first 1, 50 (one row), 350 (seven rows) or all 1000 pixels must give
    // exactly that prefix of the picture.
    for (const std::size_t count : {std::size_t(1), std::size_t(50), std::size_t(50 * 7), std::size_t(50 * 20)})
        EXPECT_EQ(decode(file, count), Pixels(picture.begin(), picture.begin() + std::ptrdiff_t(count)))
            << count << " pixels";
    // Asking for one pixel more than the steps encode must fail, not return padding.
    EXPECT_FALSE(decode(file, 50 * 20 + 1)) << "more pixels than the picture has";
}

TEST(QoiDecoder, RefusesWhatIsNoWholePicture) {
    // Every cut that leaves out at least one of the end bytes, including the empty file, must be
    // refused.
    const Bytes file = qoiref::encode(generatedPicture(13 * 7, 3), 13, 7, 4);
    // Cut anywhere before the end bytes: a step or the end bytes are missing.
    for (std::size_t n = 0; n + zk::qoi::kEndSize < file.size(); ++n)
        EXPECT_FALSE(decodeWhole(Bytes(file.begin(), file.begin() + std::ptrdiff_t(n)))) << "cut to " << n;

    // Copies the file with one byte replaced. By qoiFile's layout, byte 12 is the channel count
    // and byte 13 the colour space.
    const auto withByte = [&file](std::size_t at, std::uint8_t value) {
        Bytes changed = file;
        changed[at] = value;
        return changed;
    };
    struct HeaderCase {
        const char *what;
        Bytes bytes;
    };
    const HeaderCase cases[] = {
        {"no magic", withByte(0, 'Q')},     {"2 channels", withByte(12, 2)},     {"5 channels", withByte(12, 5)},
        {"colour space 2", withByte(13, 2)}, {"width 0", qoiFile(0, 1, 4, {0xC0})}, {"height 0", qoiFile(1, 0, 4, {0xC0})},
    };
    // Each damaged header is refused by the reference, by readHeader, and by decoding even a
    // single pixel.
    for (const HeaderCase &c : cases) {
        EXPECT_FALSE(qoiref::decode(c.bytes)) << c.what << " (the reference refuses it too)";
        EXPECT_FALSE(zk::qoi::readHeader(c.bytes)) << c.what;
        EXPECT_FALSE(decode(c.bytes, 1)) << c.what;
    }
    // Sides the reference would take but no window needs; a damaged header
    // must not make the program reserve gigabytes.
    EXPECT_FALSE(zk::qoi::readHeader(qoiFile(zk::qoi::kLargestSide + 1, 1, 4, {0xC0})));
    // A huge height is refused even with width 1. The call that follows asks for 125 pixels from
    // two 0xFD steps, which the count 2 * 62 + 1 shows cover at most 124.
    EXPECT_FALSE(zk::qoi::readHeader(qoiFile(1, 0x7F000000, 4, {0xC0})));
    // Steps for far fewer pixels than the header promises are refused at once.
    EXPECT_FALSE(decode(qoiFile(16384, 16384, 4, {0xFD, 0xFD}), 2 * 62 + 1));
}

} // namespace
