// Fuzz target for the coders in pieces as zakrutnik-kod runs them: every
// streaming coder, cut at pieces of random sizes, gives what its whole-text
// coder gives (the output before a failure included), and the command's
// round-trip watch, fed the same pieces (and what the ASCII encoder found to
// decode back, which does), finds the difference that the whole-text check
// finds, at the same position and for the same reason.
//
// Input: the coder and its options, two bytes for the code, a seed for the
// piece sizes, then the text.

#include "fuzz_check.h"

#include "cli/roundtrip_watch.h"
#include "core/ascii_coder.h"
#include "core/roundtrip_check.h"
#include "core/stream_coders.h"
#include "core/xor_coder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

using zk::CodingResult;

enum class Coder { AsciiEncode, AsciiDecodeFull, AsciiDecodeSimple, XorEncode, XorDecode };

struct Setting {
    Coder coder;
    double code;
    std::string codeText;
    zk::AsciiEncodeOptions options;
};

CodingResult whole(const Setting &s, std::string_view text) {
    switch (s.coder) {
    case Coder::AsciiEncode: return zk::asciiEncode(text, s.code, s.options);
    case Coder::AsciiDecodeFull: return zk::asciiDecodeFull(text, s.code, s.codeText);
    case Coder::AsciiDecodeSimple: return zk::asciiDecodeSimple(text, s.code);
    case Coder::XorEncode: return zk::xorEncode(text, s.code, s.options.enterPlain);
    case Coder::XorDecode: return zk::xorDecode(text, s.code);
    }
    return {};
}

std::unique_ptr<zk::CodingStream> stream(const Setting &s) {
    switch (s.coder) {
    case Coder::AsciiEncode: return zk::makeAsciiEncodeStream(s.code, s.options, s.codeText);
    case Coder::AsciiDecodeFull: return zk::makeAsciiDecodeFullStream(s.code, s.codeText);
    case Coder::AsciiDecodeSimple: return zk::makeAsciiDecodeSimpleStream(s.code);
    case Coder::XorEncode: return zk::makeXorEncodeStream(s.code, s.options.enterPlain);
    case Coder::XorDecode: return zk::makeXorDecodeStream(s.code);
    }
    return nullptr;
}

bool encodes(Coder c) { return c == Coder::AsciiEncode || c == Coder::XorEncode; }

void check(const Setting &s, std::string_view text, std::uint8_t seed) {
    const CodingResult want = whole(s, text);
    auto coder = stream(s);
    std::unique_ptr<zk::cli::RoundTripWatch> watch;
    const zk::CodingMethod method = s.coder == Coder::XorEncode ? zk::CodingMethod::Xor : zk::CodingMethod::Ascii;
    if (encodes(s.coder)) watch = std::make_unique<zk::cli::RoundTripWatch>(method, s.code, s.codeText, s.options);

    // The block paths of each width the processor has.
    const auto kernels = zk::detail::asciiBlockKernels();
    zk::detail::useAsciiBlockKernel(kernels[seed % kernels.size()]);

    // Piece sizes from 1 to 40, now and then a large one (larger than the
    // plain text the round-trip watch keeps for naming a reason).
    std::minstd_rand cuts(seed);
    std::string got;
    for (std::size_t at = 0; at < text.size() && !coder->failure();) {
        const std::size_t size = cuts() % 8 == 0 ? 1 + cuts() % 12000 : 1 + cuts() % 40;
        const std::string_view piece = text.substr(at, size);
        at += piece.size();
        if (watch) watch->plain(piece);
        const std::string_view out = coder->write(piece);
        got += out;
        // What the ASCII encoder counts as decoding back does, byte for byte.
        const auto *checked = dynamic_cast<const zk::AsciiEncodeStream *>(coder.get());
        const std::size_t back = checked != nullptr ? checked->decodesBack() : 0;
        ZKFUZZ_REQUIRE(back <= std::min(out.size(), piece.size()));
        if (back > 0) {
            const CodingResult decoded = zk::asciiDecodeFull(out.substr(0, back), s.code, s.codeText);
            ZKFUZZ_REQUIRE(decoded.ok() && decoded.text == piece.substr(0, back));
        }
        if (watch && !coder->failure()) watch->coded(out, back);
    }
    const std::string_view rest = coder->finish();
    got += rest;

    if (coder->failure()) {
        ZKFUZZ_REQUIRE(!want.ok());
        ZKFUZZ_REQUIRE(coder->failure()->kind == want.failure->kind);
        ZKFUZZ_REQUIRE(coder->failure()->position == want.failure->position);
        // What came out before the failure is the whole text's before it.
        const CodingResult before = whole(s, text.substr(0, want.failure->position));
        ZKFUZZ_REQUIRE(got == (before.ok() ? before.text : std::string()));
        return;
    }
    ZKFUZZ_REQUIRE(want.ok());
    ZKFUZZ_REQUIRE(got == want.text);
    if (!watch) return;

    watch->coded(rest);
    watch->finish();
    const zk::RoundTripResult r = zk::checkRoundTrip(text, method, s.code, s.codeText, s.options);
    ZKFUZZ_REQUIRE(r.outcome != zk::RoundTripOutcome::EncodingFails);
    const auto &difference = watch->difference();
    ZKFUZZ_REQUIRE(difference.has_value() == !r.reversible());
    if (difference) {
        ZKFUZZ_REQUIRE(difference->position == r.position);
        ZKFUZZ_REQUIRE(difference->reason == r.reason);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zkfuzz::Input input(data, size);
    if (!input.has(4)) return 0;
    const std::uint8_t flags = input.byte();
    const std::uint16_t word = input.word();
    const std::uint8_t seed = input.byte();
    Setting s;
    s.coder = static_cast<Coder>(flags % 5);
    const bool ascii = s.coder != Coder::XorEncode && s.coder != Coder::XorDecode;
    // The window's ranges, with a half now and then for the rounding.
    const int whole = ascii ? static_cast<int>(word % 510) - 255 : static_cast<int>(word % 1001) - 500;
    s.code = (ascii && whole == 0 ? 1 : whole) + ((flags & 0x80) ? 0.5 : 0.0);
    s.codeText = std::to_string(whole == 0 && ascii ? 1 : whole) + ((flags & 0x80) ? ".5" : "");
    s.options = {.enterPlain = (flags & 0x08) != 0, .eofProtection = (flags & 0x10) != 0,
                 .autoNedekodovat = (flags & 0x20) != 0};
    check(s, input.rest(), seed);
    return 0;
}
