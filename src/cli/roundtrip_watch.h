#pragma once
// Does the coded output decode back to the input? The encoder's output is
// decoded again as it comes, and compared with the plain text as it comes,
// so the check runs in one more pass in memory that does not grow with the
// input: only the bytes that one side has and the other not yet are kept,
// and a short history of the plain text for naming the reason.
//
// The plain text it is compared with is the one the user means: for the
// ASCII code the input without its "<nekodovat>" markers, which encoding
// never copies (see core/roundtrip_check.h); positions are still those of
// the input.

#include "core/ascii_coder.h"
#include "core/roundtrip_check.h"
#include "core/stream_coders.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zk::cli {

struct RoundTripDifference {
    std::uint64_t position; // in the plain input, 0-based (its length when the decoded text runs on)
    RoundTripReason reason; // Unknown when it cannot be told
};

class RoundTripWatch {
public:
    RoundTripWatch(CodingMethod method, double code, std::string codeText, const AsciiEncodeOptions &options);

    // The next piece of the plain input, before the encoder gets it. It is
    // read where it lies: it must stay valid until the watch's next call
    // has returned.
    void plain(std::string_view piece);
    // What the encoder gave for the plain input so far; `decodesBack` of its
    // bytes decode back into the last plain piece, as the encoder found
    // (AsciiEncodeStream::decodesBack, for the piece it was given whole).
    void coded(std::string_view piece, std::size_t decodesBack = 0);
    // The input ended and the encoder gave the rest.
    void finish();

    // The first difference, once one is found.
    const std::optional<RoundTripDifference> &difference() const { return difference_; }

private:
    void takePlain(std::string_view piece);
    void takeCoded(std::string_view piece);
    bool settled() const;
    void classify(bool ending);
    void compare();
    void compareDecoded(std::string_view decoded);
    void matchedMore(std::size_t n);
    void counted(std::size_t n);
    void absorbPending();
    void found(std::uint64_t referencePosition);
    std::uint64_t plainPositionOf(std::uint64_t referencePosition) const;
    RoundTripReason reasonAt(std::uint64_t position) const;
    void trimHistory();

    const CodingMethod method_;
    const double code_;
    const std::string codeText_;
    const AsciiEncodeOptions options_;
    std::unique_ptr<AsciiDecodeFullStream> decoder_; // ASCII only
    std::uint64_t plainSeen_ = 0;           // Xor: pieces seen
    bool decoderDone_ = false;
    bool decoderFailed_ = false; // decoding refused the coded text

    // The last plain piece, when everything before it came back: it waits
    // for its coded form, and both are compared where they lie.
    std::string_view waiting_;

    // The last plain piece, when it holds no marker: it is compared where it
    // lies (pendingMatched_ of its bytes came back so far) and kept only in
    // part once its coded form came. It follows history_.
    std::string_view pending_;
    std::size_t pendingMatched_ = 0;

    // The plain input from plain offset historyStart_ on; the encoder's units
    // (markers, characters) are known up to history_[scanned_].
    std::string history_;
    std::uint64_t historyStart_ = 0;
    std::size_t scanned_ = 0;
    bool fencedAtHistoryStart_ = false;

    // The reference text not yet compared, and the decoded text not yet
    // compared; matched_ reference bytes are equal so far.
    std::string expected_;
    std::string decoded_;
    std::uint64_t matched_ = 0;
    std::uint64_t referenceSize_ = 0;
    // Where markers were left out: the reference position each stands
    // before; the ones before matched_ are only counted.
    std::deque<std::uint64_t> markers_;
    std::uint64_t markersBefore_ = 0;

    std::optional<RoundTripDifference> difference_;
};

} // namespace zk::cli
