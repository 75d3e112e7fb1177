#include "cli/roundtrip_watch.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zk::cli {
namespace {

// How much plain text before a difference the reason is looked for in.
constexpr std::size_t kReasonWindow = 4096;
// How much coded text is decoded and compared at once.
constexpr std::size_t kDecodedSlice = 16384;

bool startsMarker(std::string_view rest) {
    return rest.size() < kNekodovatMarker.size() ? kNekodovatMarker.starts_with(rest)
                                                 : rest.starts_with(kNekodovatMarker);
}

// Walks the encoder's units of `text` from 0 (a unit start) to the first
// unit start at or after `to`; flips `fenced` for every marker passed.
std::size_t walkUnits(std::string_view text, std::size_t to, bool markers, bool &fenced) {
    std::size_t i = 0;
    while (i < to) {
        const std::size_t next = markers ? text.find('<', i) : std::string_view::npos;
        if (next == std::string_view::npos || next >= to) return to;
        i = next;
        if (text.substr(i).starts_with(kNekodovatMarker)) {
            fenced = !fenced;
            i += kNekodovatMarker.size();
        } else {
            ++i;
        }
    }
    return i;
}

// Where two texts that differ within their first n bytes differ first.
std::size_t firstMismatch(std::string_view a, std::string_view b, std::size_t n) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
                                    a.begin());
}

} // namespace

RoundTripWatch::RoundTripWatch(CodingMethod method, double code, std::string codeText,
                               const AsciiEncodeOptions &options)
    : method_(method), code_(code), codeText_(std::move(codeText)), options_(options),
      decoder_(method == CodingMethod::Ascii ? makeAsciiDecodeFullStream(code, codeText_) : nullptr) {}

void RoundTripWatch::plain(std::string_view piece) {
    if (difference_ || piece.empty()) return;
    if (!decoder_) {
        // Xor: every number the encoder writes decodes back to its character,
        // except a first number 0, which decoding refuses; so the first
        // character alone tells.
        if (plainSeen_++ > 0) return;
        const RoundTripResult r = checkRoundTrip(piece.substr(0, 1), method_, code_, codeText_, options_);
        if (r.outcome == RoundTripOutcome::Irreversible) difference_ = RoundTripDifference{0, r.reason};
        return;
    }
    takePlain(std::exchange(waiting_, {})); // a piece whose coded form never came
    absorbPending();
    if (settled()) {
        // Everything so far came back: the piece is compared with its coded
        // form where both lie, once that comes.
        waiting_ = piece;
        return;
    }
    takePlain(piece);
}

void RoundTripWatch::takePlain(std::string_view piece) {
    if (difference_ || piece.empty()) return;
    absorbPending();
    if (!decoderDone_ && decoded_.empty() && scanned_ == history_.size() &&
        findNekodovatMarker(piece) == piece.size()) {
        // The usual piece: with no marker in it, it is its own reference
        // text, compared where it lies once its coded form comes.
        pending_ = piece;
        referenceSize_ += piece.size();
        return;
    }
    history_ += piece;
    classify(false);
    compare();
    if (!difference_) trimHistory();
}

void RoundTripWatch::coded(std::string_view piece, std::size_t decodesBack) {
    if (difference_ || !decoder_) return;
    if (waiting_.empty()) {
        takeCoded(piece);
        return;
    }
    // The start of the coded piece that the encoder found to decode back into
    // the waiting piece's start is the encoder's output for those plain
    // bytes (no marker among them): the decoder takes it without decoding
    // it, and the rest goes the usual way, as if the pieces had been cut
    // there.
    std::string_view plain = std::exchange(waiting_, {});
    const std::size_t same = std::min({decodesBack, plain.size(), piece.size()});
    if (same > 0 && decoder_->takeDecodedBack(piece.substr(0, same))) {
        pending_ = plain.substr(0, same);
        pendingMatched_ = same;
        referenceSize_ += same;
        counted(same);
        absorbPending();
        plain.remove_prefix(same);
        piece.remove_prefix(same);
    }
    takePlain(plain);
    takeCoded(piece);
}

void RoundTripWatch::takeCoded(std::string_view piece) {
    if (difference_ || decoderDone_) return;
    // A slice at a time, so that the decoded text is compared while it is
    // still in the nearest cache.
    for (std::size_t at = 0; at < piece.size(); at += kDecodedSlice) {
        const std::string_view decoded = decoder_->write(piece.substr(at, kDecodedSlice));
        // A refused coded text counts as decoded up to where decoding stopped
        // (the failing call gives what the bytes before the failure decode to).
        if (decoder_->failure()) decoderDone_ = decoderFailed_ = true;
        compareDecoded(decoded);
        if (difference_) return;
        if (decoderDone_) break;
    }
    absorbPending();
    compare();
}

// Compares newly decoded text with the reference text not yet compared.
void RoundTripWatch::compareDecoded(std::string_view decoded) {
    if (decoded_.empty()) {
        // Usually the plain text waits already: the decoded text is compared
        // with it where it lies instead of being copied first, the rest of
        // earlier pieces, then the waiting piece.
        const std::size_t n = std::min(expected_.size(), decoded.size());
        // (An empty view may hold no pointer, which memcmp must not get.)
        if (n > 0 && std::memcmp(expected_.data(), decoded.data(), n) != 0) {
            found(matched_ + firstMismatch(expected_, decoded, n));
            return;
        }
        matchedMore(n);
        decoded.remove_prefix(n);
        const std::string_view waiting = pending_.substr(pendingMatched_);
        const std::size_t m = expected_.empty() ? std::min(waiting.size(), decoded.size()) : 0;
        if (m > 0 && std::memcmp(waiting.data(), decoded.data(), m) != 0) {
            found(matched_ + firstMismatch(waiting, decoded, m));
            return;
        }
        pendingMatched_ += m;
        counted(m);
        decoded.remove_prefix(m);
    }
    decoded_ += decoded;
}

void RoundTripWatch::finish() {
    if (difference_ || !decoder_) return;
    takePlain(std::exchange(waiting_, {}));
    absorbPending();
    classify(true);
    if (!decoderDone_) {
        decoded_ += decoder_->finish();
        decoderDone_ = true;
    }
    compare();
    // The decoded text runs on past the plain text, or decoding refused the
    // coded text after the whole plain text came back.
    if (!difference_ && (!decoded_.empty() || decoderFailed_)) found(matched_);
}

// Splits the plain text into the encoder's units: a "<nekodovat>" marker is
// left out of the reference (ASCII only), every other byte goes into it. A
// possible marker cut by the end of the input read so far waits.
void RoundTripWatch::classify(bool ending) {
    const bool ascii = method_ == CodingMethod::Ascii;
    while (scanned_ < history_.size()) {
        const std::size_t next = ascii ? history_.find('<', scanned_) : std::string::npos;
        const std::size_t end = next == std::string::npos ? history_.size() : next;
        expected_.append(history_, scanned_, end - scanned_);
        referenceSize_ += end - scanned_;
        scanned_ = end;
        if (scanned_ == history_.size()) break;
        const std::string_view rest = std::string_view(history_).substr(scanned_);
        if (rest.starts_with(kNekodovatMarker)) {
            markers_.push_back(referenceSize_);
            scanned_ += kNekodovatMarker.size();
            continue;
        }
        if (!ending && startsMarker(rest)) return;
        expected_ += '<';
        ++referenceSize_;
        ++scanned_;
    }
}

void RoundTripWatch::compare() {
    if (difference_) return;
    const std::size_t n = std::min(expected_.size(), decoded_.size());
    if (std::memcmp(expected_.data(), decoded_.data(), n) != 0) {
        found(matched_ + firstMismatch(expected_, decoded_, n));
        return;
    }
    matchedMore(n);
    decoded_.erase(0, n);
    // Decoding stopped short of the plain text.
    if (decoderDone_ && decoded_.empty() && !expected_.empty()) found(matched_);
}

// The first n bytes of the reference text not yet compared came back.
void RoundTripWatch::matchedMore(std::size_t n) {
    expected_.erase(0, n);
    counted(n);
}

// n more reference bytes came back.
void RoundTripWatch::counted(std::size_t n) {
    matched_ += n;
    while (!markers_.empty() && markers_.front() < matched_) {
        markers_.pop_front();
        ++markersBefore_;
    }
}

// The waiting piece is about to go: what of it has not come back yet joins
// the reference text not yet compared, and what a reason may be looked for
// in joins the history.
void RoundTripWatch::absorbPending() {
    if (pending_.empty()) return;
    expected_.append(pending_.substr(pendingMatched_));
    const std::uint64_t pendingStart = historyStart_ + history_.size();
    const std::uint64_t unmatched = plainPositionOf(matched_);
    if (unmatched < pendingStart + kReasonWindow) {
        history_ += pending_;
        scanned_ = history_.size();
        trimHistory();
    } else {
        // Only the end of the piece is kept. Without markers in it, every
        // byte starts a unit, and the fence is the one after the history.
        bool fenced = fencedAtHistoryStart_;
        walkUnits(history_, history_.size(), true, fenced);
        const std::uint64_t keep = unmatched - kReasonWindow;
        history_.assign(pending_.substr(static_cast<std::size_t>(keep - pendingStart)));
        historyStart_ = keep;
        scanned_ = history_.size();
        fencedAtHistoryStart_ = fenced;
    }
    pending_ = {};
    pendingMatched_ = 0;
}

void RoundTripWatch::found(std::uint64_t referencePosition) {
    // The reason is looked for in the plain text around the difference and after it.
    // The waiting piece holds no marker: every byte of it is a unit.
    history_ += pending_;
    if (!pending_.empty()) scanned_ = history_.size();
    pending_ = {};
    const std::uint64_t position = plainPositionOf(referencePosition);
    difference_ = RoundTripDifference{position, reasonAt(position)};
    // Nothing more to compare.
    history_ = {};
    expected_ = {};
    decoded_ = {};
    markers_.clear();
    decoder_.reset();
}

// Everything so far came back and nothing waits to be compared.
bool RoundTripWatch::settled() const {
    return !decoderDone_ && decoded_.empty() && expected_.empty() && pending_.empty() && scanned_ == history_.size();
}

std::uint64_t RoundTripWatch::plainPositionOf(std::uint64_t referencePosition) const {
    const auto before = static_cast<std::uint64_t>(
        std::upper_bound(markers_.begin(), markers_.end(), referencePosition) - markers_.begin());
    return referencePosition + (markersBefore_ + before) * kNekodovatMarker.size();
}

// The reason, told by the whole-text check on the plain text around the
// difference, started where the encoder starts a unit, inside a fence when
// the fence is open there. Its text may start where a line end pair or a
// sequence of the coded text is cut; a difference that such a start makes
// up is stepped over. A reason is given only when that check finds the same
// difference.
RoundTripReason RoundTripWatch::reasonAt(std::uint64_t position) const {
    if (position < historyStart_) return RoundTripReason::Unknown;
    const bool ascii = method_ == CodingMethod::Ascii;
    std::size_t from = position - historyStart_ > kReasonWindow ? position - historyStart_ - kReasonWindow : 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        bool fenced = fencedAtHistoryStart_;
        const std::size_t i = walkUnits(history_, std::min(from, history_.size()), ascii, fenced);
        const std::size_t opened = fenced ? kNekodovatMarker.size() : 0;
        std::string window = fenced ? std::string(kNekodovatMarker) : std::string();
        // Up to the end of the units known so far: a marker cut by the end
        // of the input read so far would be checked as plain characters,
        // which may not encode at all.
        window.append(history_, i, scanned_ > i ? scanned_ - i : 0);
        const RoundTripResult r = checkRoundTrip(window, method_, code_, codeText_, options_);
        if (r.outcome != RoundTripOutcome::Irreversible || r.position < opened) return RoundTripReason::Unknown;
        const std::uint64_t at = historyStart_ + i + (r.position - opened);
        if (at == position) return r.reason;
        if (at > position) return RoundTripReason::Unknown;
        from = i + (r.position - opened) + 1;
    }
    return RoundTripReason::Unknown;
}

// Keeps the plain text from a little before the first byte not yet matched:
// a difference is never before it.
void RoundTripWatch::trimHistory() {
    const std::uint64_t unmatched = plainPositionOf(matched_);
    if (unmatched < historyStart_ + 2 * kReasonWindow) return;
    const std::size_t cut = std::min<std::size_t>(unmatched - historyStart_ - kReasonWindow, scanned_);
    bool fenced = fencedAtHistoryStart_;
    const std::size_t i = walkUnits(history_, cut, method_ == CodingMethod::Ascii, fenced);
    history_.erase(0, i);
    historyStart_ += i;
    scanned_ -= i;
    fencedAtHistoryStart_ = fenced;
}

} // namespace zk::cli
