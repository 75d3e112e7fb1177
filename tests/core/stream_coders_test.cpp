// The coders in pieces give exactly what the whole-text coders give, however
// the input is cut: the same text, or the same failure at the same position.

#include "core/stream_coders.h"
#include "core/xor_coder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

using Whole = std::function<zk::CodingResult(std::string_view)>;
using Make = std::function<std::unique_ptr<zk::CodingStream>()>;

struct Coder {
    std::string name;
    Whole whole;
    Make stream;
};

const zk::AsciiEncodeOptions kAllOptions{.enterPlain = true, .eofProtection = true, .autoNedekodovat = true};

const std::vector<Coder> &coders() {
    static const std::vector<Coder> list = {
        {"AsciiEncode", [](std::string_view t) { return zk::asciiEncode(t, 1, {}); },
         [] { return zk::makeAsciiEncodeStream(1, {}, "1"); }},
        {"AsciiEncodeAllOptions", [](std::string_view t) { return zk::asciiEncode(t, -13, kAllOptions); },
         [] { return zk::makeAsciiEncodeStream(-13, kAllOptions); }},
        {"AsciiEncodeFraction", [](std::string_view t) { return zk::asciiEncode(t, 2.5, kAllOptions); },
         [] { return zk::makeAsciiEncodeStream(2.5, kAllOptions); }},
        // Lone line ends are shifted, pairs copied.
        {"AsciiEncodeEnterShiftsLoneLineEnds", [](std::string_view t) { return zk::asciiEncode(t, 5, kAllOptions); },
         [] { return zk::makeAsciiEncodeStream(5, kAllOptions); }},
        {"AsciiDecodeFull", [](std::string_view t) { return zk::asciiDecodeFull(t, 7, "7"); },
         [] { return zk::makeAsciiDecodeFullStream(7, "7"); }},
        {"AsciiDecodeFullLongCodeText", [](std::string_view t) { return zk::asciiDecodeFull(t, -1, "  -0001,0 "); },
         [] { return zk::makeAsciiDecodeFullStream(-1, "  -0001,0 "); }},
        {"AsciiDecodeFullTripleFails", [](std::string_view t) { return zk::asciiDecodeFull(t, 30, "30"); },
         [] { return zk::makeAsciiDecodeFullStream(30, "30"); }},
        {"AsciiDecodeSimple", [](std::string_view t) { return zk::asciiDecodeSimple(t, 3); },
         [] { return zk::makeAsciiDecodeSimpleStream(3); }},
        {"XorEncode", [](std::string_view t) { return zk::xorEncode(t, -500, true); },
         [] { return zk::makeXorEncodeStream(-500, true); }},
        {"XorEncodeOneLine", [](std::string_view t) { return zk::xorEncode(t, 77, false); },
         [] { return zk::makeXorEncodeStream(77, false); }},
        {"XorDecode", [](std::string_view t) { return zk::xorDecode(t, 1); },
         [] { return zk::makeXorDecodeStream(1); }},
        {"XorDecodeCodeBeyond32Bits", [](std::string_view t) { return zk::xorDecode(t, 3e9); },
         [] { return zk::makeXorDecodeStream(3e9); }},
    };
    return list;
}

// Feeds the input cut at the given piece sizes (repeated), then finishes.
zk::CodingResult streamed(const Coder &coder, std::string_view input, const std::vector<std::size_t> &sizes) {
    auto stream = coder.stream();
    zk::CodingResult result;
    std::size_t at = 0, k = 0;
    while (at < input.size() && !stream->failure()) {
        const std::size_t size = std::min(sizes[k++ % sizes.size()], input.size() - at);
        result.text += stream->write(input.substr(at, size));
        at += size;
    }
    result.text += stream->finish();
    if (stream->failure()) return zk::CodingResult{{}, stream->failure()};
    return result;
}

void expectSame(const zk::CodingResult &want, const zk::CodingResult &got, const std::string &context) {
    ASSERT_EQ(want.ok(), got.ok()) << context;
    if (want.ok()) {
        EXPECT_EQ(want.text, got.text) << context;
        return;
    }
    EXPECT_EQ(want.failure->kind, got.failure->kind) << context;
    EXPECT_EQ(want.failure->position, got.failure->position) << context;
    if (want.failure->value == want.failure->value) {
        EXPECT_EQ(want.failure->value, got.failure->value) << context;
    }
}

// Texts built from the pieces that the coders treat specially, so that
// fences, triples, code markers, line ends and numbers fall across cuts.
std::string randomText(std::mt19937 &rng, std::size_t tokens) {
    static const std::vector<std::string> parts = {
        "<nekodovat>", "<nedekodovat>", "<nekodov", "<", "(\x1B)", "(\x1B", "(", "(7)", "(7", "(  -0001,0 )",
        "\r\n",        "\r",            "\n",       " ", ",",     "64",   "-70", "0", "  ", "2.5", "1e1", "+6.4e1",
        "x",           "A",             "\x19",     "\xFF", "\x00"s, "0000000000064", "99999999999", "1e400", ".5",
        "abc",         "\t"};
    std::string text;
    for (std::size_t k = 0; k < tokens; ++k) {
        if (rng() % 4 == 0)
            text += static_cast<char>(rng() % 256);
        else
            text += parts[rng() % parts.size()];
    }
    return text;
}

class StreamMatchesWholeTest : public ::testing::TestWithParam<Coder> {};

TEST_P(StreamMatchesWholeTest, EveryFixedPieceSize) {
    const Coder &coder = GetParam();
    std::mt19937 rng(20240514);
    for (int round = 0; round < 150; ++round) {
        const std::string text = randomText(rng, 1 + rng() % 40);
        const auto want = coder.whole(text);
        for (std::size_t size : {1, 2, 3, 5, 11, 13, 64})
            expectSame(want, streamed(coder, text, {size}), "round " + std::to_string(round) + " piece " + std::to_string(size));
    }
}

// A stream that fails has given what the whole-text coder gives for the input
// before the failure, however the input was cut: what a caller that checks
// the output as it comes relies on.
TEST_P(StreamMatchesWholeTest, OutputBeforeAFailureIsTheWholeTextsBeforeIt) {
    const Coder &coder = GetParam();
    std::mt19937 rng(1789);
    for (int round = 0; round < 150; ++round) {
        const std::string text = randomText(rng, 1 + rng() % 40);
        for (std::size_t size : {1, 2, 3, 7, 64}) {
            auto stream = coder.stream();
            std::string given;
            for (std::size_t at = 0; at < text.size() && !stream->failure(); at += size)
                given += stream->write(std::string_view(text).substr(at, size));
            given += stream->finish();
            if (!stream->failure()) continue;
            const auto before = coder.whole(std::string_view(text).substr(0, stream->failure()->position));
            // (A code the coder cannot use at all fails before any input.)
            EXPECT_EQ(given, before.ok() ? before.text : "") << "round " << round << " piece " << size;
        }
    }
}

TEST_P(StreamMatchesWholeTest, RandomCuts) {
    const Coder &coder = GetParam();
    std::mt19937 rng(7);
    for (int round = 0; round < 150; ++round) {
        const std::string text = randomText(rng, 1 + rng() % 200);
        std::vector<std::size_t> sizes;
        for (int k = 0; k < 9; ++k) sizes.push_back(rng() % 20);  // empty pieces too
        sizes.push_back(1);
        expectSame(coder.whole(text), streamed(coder, text, sizes), "round " + std::to_string(round));
    }
}

TEST_P(StreamMatchesWholeTest, EveryByteInOnePieceAndByteByByte) {
    std::string text;
    for (int b = 0; b < 256; ++b) text += static_cast<char>(b);
    const auto want = GetParam().whole(text);
    expectSame(want, streamed(GetParam(), text, {text.size()}), "one piece");
    expectSame(want, streamed(GetParam(), text, {1}), "byte by byte");
}

// The block paths settle the odd bytes of a block in place. With odd bytes
// everywhere (several in most blocks, at every offset, near the block's end
// and the window's end) the whole text still codes exactly as it does byte
// by byte, where no block path runs, and as it does cut at random.
void expectBlockPathsMatch(const Coder &coder, unsigned seed) {
    const bool numbers = coder.name.rfind("XorDecode", 0) == 0;
    std::mt19937 rng(seed);
    for (int round = 0; round < 40; ++round) {
        // Ordinary text for the coder (letters and line ends, or the numbers
        // of Xor-coded text) with odd pieces at a rate that changes by round.
        const std::size_t oddRate = 2 + rng() % 60;
        std::string text;
        for (std::size_t n = 200 + rng() % 3000; text.size() < n;) {
            if (rng() % oddRate == 0)
                text += randomText(rng, 1);
            else if (numbers) {
                text += ' ';
                text += std::to_string(rng() % 256);
                if (rng() % 16 == 0) text += "\r\n";
            } else
                text += rng() % 25 == 0 ? "\r\n"s : std::string(1, static_cast<char>('a' + rng() % 26));
        }
        const auto want = coder.whole(text);
        const std::string context = coder.name + " round " + std::to_string(round);
        expectSame(want, streamed(coder, text, {1}), context + " byte by byte");
        std::vector<std::size_t> sizes;
        for (int k = 0; k < 5; ++k) sizes.push_back(1 + rng() % 300);
        expectSame(want, streamed(coder, text, sizes), context + " random cuts");
    }
}

TEST_P(StreamMatchesWholeTest, BlockPathsWithManyOddBytes) { expectBlockPathsMatch(GetParam(), 4096); }

INSTANTIATE_TEST_SUITE_P(Coders, StreamMatchesWholeTest, ::testing::ValuesIn(coders()),
                         [](const auto &paramInfo) { return paramInfo.param.name; });

// Xor items of any length that run over piece ends read as in one piece:
// leading zeros, many digits, long fractions, exponents and non-numbers.
TEST(XorDecodeStream, LongItemsAcrossPiecesReadAsInOnePiece) {
    const std::string zeros(3000, '0');
    const std::vector<std::string> items = {
        zeros + "64",
        "+" + zeros + "65",
        "-" + zeros + "70",
        "2." + zeros + "1",                              // just above a half: rounds as the double does
        "2.5" + zeros + "1",
        "3.5" + zeros,
        "0." + zeros + "64e3004",
        "64" + zeros + "e-3000",
        "6.4e+" + zeros + "1",
        std::string(2000, '9'),                         // beyond 32 bits
        "1" + zeros + "e-" + zeros + "3000",             // 1e0
        "1e" + std::string(30, '9'),                    // beyond a double
        "1e-" + std::string(30, '9'),                   // reads as 0
        zeros + "." + zeros,                            // 0
        zeros + "x",                                    // not a number
        "." + zeros + "e5",
        "-" + zeros,
        "12345678" + zeros.substr(0, 1) + "e-1",
    };
    for (const std::string &item : items) {
        for (const std::string &source : {"64 " + item + " 64", item, " 1 " + item}) {
            const Coder coder{"XorDecode", [](std::string_view t) { return zk::xorDecode(t, 1); },
                              [] { return zk::makeXorDecodeStream(1); }};
            const auto want = coder.whole(source);
            for (std::size_t size : {1, 2, 7, 1000, 4096})
                expectSame(want, streamed(coder, source, {size}), item.substr(0, 20) + " piece " + std::to_string(size));
        }
    }
}

// Long runs of ordinary text take the coders' block-at-a-time paths; fed
// one byte at a time they never do. Both must agree on ordinary text with a
// rare odd byte in it, wherever the odd byte falls in a block: an encoder
// meets it in the plain text, a decoder in the coded text.
TEST(CodingStream, BlockPathsMatchByteByByte) {
    struct Pair {
        Coder encoder;
        Make decoder;
    };
    const std::vector<Pair> pairs = {
        {{"AsciiShift", [](std::string_view t) { return zk::asciiEncode(t, 1, {}); },
          [] { return zk::makeAsciiEncodeStream(1, {}, "1"); }},
         [] { return zk::makeAsciiDecodeFullStream(1, "1"); }},
        {{"AsciiAllOptions", [](std::string_view t) { return zk::asciiEncode(t, -13, kAllOptions); },
          [] { return zk::makeAsciiEncodeStream(-13, kAllOptions); }},
         [] { return zk::makeAsciiDecodeFullStream(-13, "-13"); }},
        {{"AsciiEnter", [](std::string_view t) { return zk::asciiEncode(t, 2, {.enterPlain = true}); },
          [] { return zk::makeAsciiEncodeStream(2, {.enterPlain = true}); }},
         [] { return zk::makeAsciiDecodeFullStream(2, "2"); }},
        {{"AsciiSimple", [](std::string_view t) { return zk::asciiEncode(t, 3, {}); },
          [] { return zk::makeAsciiEncodeStream(3, {}); }},
         [] { return zk::makeAsciiDecodeSimpleStream(3); }},
        {{"Xor", [](std::string_view t) { return zk::xorEncode(t, 77, false); },
          [] { return zk::makeXorEncodeStream(77, false); }},
         [] { return zk::makeXorDecodeStream(77); }},
        {{"XorZero", [](std::string_view t) { return zk::xorEncode(t, 0, false); },
          [] { return zk::makeXorEncodeStream(0, false); }},
         [] { return zk::makeXorDecodeStream(0); }},
        {{"XorEnter", [](std::string_view t) { return zk::xorEncode(t, -500, true); },
          [] { return zk::makeXorEncodeStream(-500, true); }},
         [] { return zk::makeXorDecodeStream(-500); }},
    };
    const std::vector<std::string> oddBytes = {"0", "-", "--1", "+5", " ", "\r\n", "\r", "\n", "\t", ",", "1234", "1.5", "x",
                                               "<", "(", "\x1B", "\xFF", "\x00"s, "999", "-0"};
    std::mt19937 rng(99);
    for (const Pair &pair : pairs) {
        const Coder decoder{pair.encoder.name + " decode", {}, pair.decoder};
        for (int round = 0; round < 60; ++round) {
            // Mostly letters and line ends, as typed text is.
            std::string plain;
            for (std::size_t k = 0, n = 100 + rng() % 400; k < n; ++k)
                plain += rng() % 20 == 0 ? "\r\n"s : std::string(1, static_cast<char>('a' + rng() % 26));
            zk::CodingResult coded = pair.encoder.whole(plain);
            ASSERT_TRUE(coded.ok()) << pair.encoder.name;
            for (int odd = 0; odd < 3; ++odd) {
                const std::string context =
                    pair.encoder.name + " round " + std::to_string(round) + " odd " + std::to_string(odd);
                expectSame(pair.encoder.whole(plain), streamed(pair.encoder, plain, {1}), context + " encode");
                expectSame(streamed(decoder, coded.text, {1}), streamed(decoder, coded.text, {coded.text.size()}),
                           context + " decode");
                plain.insert(rng() % plain.size(), oddBytes[rng() % oddBytes.size()]);
                coded.text.replace(rng() % coded.text.size(), rng() % 3, oddBytes[rng() % oddBytes.size()]);
            }
        }
    }
}

// The ASCII coders' block paths run on the widest vector instructions the
// processor has; the narrower ones (and the byte-by-byte rule they all
// follow) must code exactly the same, line end pairs and sequence starts cut
// by a block's edge included.
TEST(CodingStream, EveryBlockKernelCodesAsByteByByte) {
    const std::vector<std::string_view> kernels = zk::detail::asciiBlockKernels();
    ASSERT_FALSE(kernels.empty());
    for (const std::string_view kernel : kernels) {
        zk::detail::useAsciiBlockKernel(kernel);
        for (const Coder &coder : coders())
            if (coder.name.rfind("Ascii", 0) == 0) expectBlockPathsMatch(coder, 512);
    }
    zk::detail::useAsciiBlockKernel(kernels.back());
}

// What an ASCII encoder counts as decoding back (for the round-trip check,
// which then does not decode it) must decode back, with every block kernel:
// the plain texts hold the bytes whose coded forms make "<nedekodovat>", an
// EOF triple, a code marker or a CR LF pair, so that a pair the check let
// through would decode otherwise. On ordinary text the check counts all of
// a piece but its last block.
TEST(AsciiEncodeStream, WhatItCountsAsDecodingBackDecodesBack) {
    struct Setting {
        double code;
        std::string codeText;
        zk::AsciiEncodeOptions options;
    };
    const std::vector<Setting> settings = {
        {1, "1", {}}, {1, "1", {.eofProtection = true, .autoNedekodovat = true}}, {-1, "  -0001,0 ", {}},
        {25, "25", {.eofProtection = true}}, {100, "100", {}}, {0, "0", {}}};
    // Each setting's plain bytes for a coded text.
    const auto plainOf = [](const Setting &s, std::string_view coded) {
        std::string plain;
        for (const char c : coded) plain += static_cast<char>(static_cast<unsigned char>(c) - static_cast<int>(s.code));
        return plain;
    };
    const std::vector<std::string_view> coded = {"<nedekodovat>", "(\x1B)", "\r\n", "<n", "(", "\r", "\n"};
    std::mt19937 rng(7);
    for (const std::string_view kernel : zk::detail::asciiBlockKernels()) {
        zk::detail::useAsciiBlockKernel(kernel);
        for (const Setting &s : settings) {
            std::vector<std::string> tokens = {"<nekodovat>", "<n", "<"};
            for (const std::string_view c : coded) tokens.push_back(plainOf(s, c));
            tokens.push_back(plainOf(s, "(" + s.codeText + ")"));
            for (int round = 0; round < 40; ++round) {
                std::string plain;
                for (std::size_t k = 0, n = 2000 + rng() % 3000; k < n; ++k)
                    plain += rng() % 150 == 0 ? tokens[rng() % tokens.size()]
                                              : std::string(1, static_cast<char>('a' + rng() % 26));
                auto stream = zk::makeAsciiEncodeStream(s.code, s.options, s.codeText);
                for (std::size_t at = 0; at < plain.size() && !stream->failure();) {
                    const std::string piece = plain.substr(at, 1 + rng() % 1500);
                    at += piece.size();
                    const std::string out(stream->write(piece));
                    const std::size_t back = stream->decodesBack();
                    const std::string context = std::string(kernel) + " code " + s.codeText + " round " +
                                                std::to_string(round) + " at " + std::to_string(at);
                    ASSERT_LE(back, std::min(out.size(), piece.size())) << context;
                    const zk::CodingResult decoded = zk::asciiDecodeFull(out.substr(0, back), s.code, s.codeText);
                    ASSERT_TRUE(decoded.ok()) << context;
                    ASSERT_EQ(decoded.text, piece.substr(0, back)) << context;
                }
            }
            // Ordinary text, with the starts of sequences that the bytes after
            // them do not complete: all but the last block of every piece.
            std::vector<std::string> starts;
            for (const std::string &c : {"<n"s, "(\x1B"s, "("s + s.codeText.front()})
                if (zk::asciiEncode(plainOf(s, c), s.code, s.options).ok()) starts.push_back(plainOf(s, c));
            auto stream = zk::makeAsciiEncodeStream(s.code, s.options, s.codeText);
            for (int round = 0; round < 4; ++round) {
                std::string piece;
                for (int k = 0; k < 4096; ++k) {
                    if (rng() % 100 == 0 && !starts.empty()) piece += starts[rng() % starts.size()];
                    piece += static_cast<char>('a' + rng() % 26);
                }
                stream->write(piece);
                EXPECT_GE(stream->decodesBack(), piece.size() - 2 * 64) << kernel << " code " << s.codeText;
            }
        }
    }
    zk::detail::useAsciiBlockKernel(zk::detail::asciiBlockKernels().back());
}

// Kept line ends and a code with a fraction decode back in ways the check
// does not follow: nothing is counted.
TEST(AsciiEncodeStream, CountsNothingWhereItCannotTell) {
    const std::string piece(1000, 'k');
    auto kept = zk::makeAsciiEncodeStream(1, {.enterPlain = true}, "1");
    kept->write(piece);
    EXPECT_EQ(kept->decodesBack(), 0u);
    auto fraction = zk::makeAsciiEncodeStream(2.5, {}, "2,5");
    fraction->write(piece);
    EXPECT_EQ(fraction->decodesBack(), 0u);
    auto unchecked = zk::makeAsciiEncodeStream(1, {});
    unchecked->write(piece);
    EXPECT_EQ(unchecked->decodesBack(), 0u);
}

TEST(CodingStream, FailurePositionCountsTheWholeInput) {
    auto stream = zk::makeAsciiEncodeStream(-65, {});
    EXPECT_EQ(stream->write("bbbb"), "!!!!");
    // The call that meets the failure still gives what came before it.
    EXPECT_EQ(stream->write("bbAb"), "!!");
    ASSERT_TRUE(stream->failure());
    EXPECT_EQ(stream->failure()->position, 6u);
    EXPECT_EQ(stream->write("bb"), "");
    EXPECT_EQ(stream->finish(), "");
}

TEST(CodingStream, HeldBackMarkerIsCodedByFinishWhenTheInputEnds) {
    auto stream = zk::makeAsciiEncodeStream(1, {});
    EXPECT_EQ(stream->write("a<nekod"), "b");
    EXPECT_EQ(stream->finish(), "=oflpe");
}

} // namespace
