#pragma once
// Does a text come back whole from its own coding? Encoding runs, the result
// is decoded in memory the way the window would decode it (ASCII: the full
// pass with the code text; Xor: the number reader), and the two texts are
// compared. When they differ, the first differing position of the plain text
// is reported with the reason, so the user can be warned before the plain
// text is replaced or a coded file is sent.
//
// ASCII encoding never copies a "<nekodovat>" marker (it drops it, or writes
// "<nedekodovat>", which decoding drops in turn), so nobody expects one back:
// the decoded text is compared with the plain text without those markers
// (asciiReference), and positions are still those of the plain text.
//
// Texts are code page 1250 bytes; the texts for the window are code page 1250
// too.

#include "core/ascii_coder.h"
#include "core/coding_types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

enum class CodingMethod { Ascii, Xor };

enum class RoundTripOutcome {
    // Decoding gives the plain text back.
    Reversible,
    // Decoding gives another text, or refuses the coded text.
    Irreversible,
    // Encoding itself fails (the window reports that on its own).
    EncodingFails,
};

// Why a text does not come back. Positions named here are those of the plain
// text.
enum class RoundTripReason {
    None,
    // Not one of the cases below.
    Unknown,
    // "<nekodovat>" without automatic "<nedekodovat>": the section is copied
    // unchanged and then shifted back by decoding.
    FenceWithoutAutoNedekodovat,
    // A "<nedekodovat>" fenced by "<nekodovat>" is copied into the coded text,
    // where decoding takes it for a marker and drops it.
    NedekodovatInFence,
    // The shifted characters spell "<nedekodovat>".
    CodedToNedekodovat,
    // A character shifted to CR or LF completes a line end pair in the coded
    // text, which decoding copies unchanged.
    CodedToLineEnd,
    // The shifted characters spell the EOF triple "(", 27, ")", which
    // decoding reads as one character.
    CodedToEofTriple,
    // The shifted characters spell the code marker "(" + code text + ")",
    // which decoding copies unchanged.
    CodedToCodeMarker,
    // A code with a half (2.5): rounding the shift back lands on the
    // neighbouring character.
    HalfCodeRounding,
    // Xor: the first character's code equals the code, so its number is 0
    // and decoding refuses the text as not Xor-coded.
    XorFirstCharacterIsCode,
};

struct RoundTripResult {
    RoundTripOutcome outcome = RoundTripOutcome::Reversible;
    // Irreversible: the first 0-based position of the plain text where the
    // decoded text differs from it (ASCII: from it without its "<nekodovat>"
    // markers; the plain text's length when the decoded text only runs on
    // past it). When decoding refuses the coded text, the
    // decoded text counts as ending where decoding stopped. EncodingFails:
    // the position of the encoder's failure.
    std::size_t position = 0;
    RoundTripReason reason = RoundTripReason::None;
    // EncodingFails: the encoder's failure.
    std::optional<CodingFailure> encodingFailure;

    bool reversible() const noexcept { return outcome == RoundTripOutcome::Reversible; }
};

// Encodes `plain` with the method, the code (the parsed number) and the
// options, decodes the result and compares. `codeText` is the code as the
// user typed it (the code marker is "(" + codeText + ")"). The Xor method
// reads only options.enterPlain.
RoundTripResult checkRoundTrip(std::string_view plain, CodingMethod method, double code, std::string_view codeText,
                               const AsciiEncodeOptions &options);

// The same for a text the caller has encoded already with these arguments,
// so the check costs one decoding. `coded` must be the encoder's successful
// result for `plain`.
RoundTripResult checkCodedRoundTrip(std::string_view plain, std::string_view coded, CodingMethod method, double code,
                                    std::string_view codeText, const AsciiEncodeOptions &options);

// The text that ASCII decoding should give back for `plain`: `plain` with
// every "<nekodovat>" marker that encoding would see taken out.
std::string asciiReference(std::string_view plain);

// The position in `plain` of the character at `position` of
// asciiReference(plain); plain.size() for the reference's end.
std::size_t plainPositionOf(std::string_view plain, std::size_t position);

// ---------------------------------------------------------------- window texts

// A short piece of the plain text around `position`, on one line: at most
// `radius` characters on either side, "…" where it was cut, the character at
// `position` in square brackets, and control characters and the code page's
// unused codes written as «CR», «LF», «TAB» or «code» ("«27»"). A position at
// the end of the text shows "[koniec textu]" there.
std::string roundTripExcerpt(std::string_view plain, std::size_t position, std::size_t radius = 12);

// The reason for the warning, or the empty text for None and Unknown.
std::string roundTripReasonText(RoundTripReason reason);

// "Text sa nedá presne dekódovať"
std::string roundTripWarningTitle();

// The warning's text for an Irreversible result: the 1-based position, the
// excerpt, the reason when known and the question whether to encode anyway.
// Lines are separated by "\n".
std::string roundTripWarningMessage(std::string_view plain, const RoundTripResult &result);

// The warning's buttons; "Nie" is the default one.
std::string roundTripYesButton();
std::string roundTripNoButton();

} // namespace zk
