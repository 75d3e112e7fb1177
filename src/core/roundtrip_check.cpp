#include "core/roundtrip_check.h"

#include "core/cp1250.h"
#include "core/numbers.h"
#include "core/xor_coder.h"

#include <algorithm>
#include <string>

namespace zk {
namespace {

bool matchesAt(std::string_view text, std::size_t i, std::string_view what) {
    return i <= text.size() && text.size() - i >= what.size() && text.compare(i, what.size(), what) == 0;
}

// The first index where the two texts differ; the shorter one's length when
// one is the start of the other; nothing when they are equal.
std::optional<std::size_t> firstDifference(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end()) return std::nullopt;
    return static_cast<std::size_t>(ia - a.begin());
}

CodingResult decode(std::string_view coded, CodingMethod method, double code, std::string_view codeText) {
    return method == CodingMethod::Ascii ? asciiDecodeFull(coded, code, codeText) : xorDecode(coded, code);
}

// Where decoding would first differ from `expected`. A refused coded text
// counts as decoded up to where decoding stopped: the part before the
// failure decodes exactly as in the whole run, since no sequence that
// decoding recognises can start before the failure and reach past it.
std::optional<std::size_t> firstDecodedDifference(std::string_view expected, std::string_view coded,
                                                  CodingMethod method, double code, std::string_view codeText) {
    const CodingResult decoded = decode(coded, method, code, codeText);
    if (decoded.ok()) return firstDifference(expected, decoded.text);
    const CodingResult before = decode(coded.substr(0, decoded.failure->position), method, code, codeText);
    if (!before.ok()) return 0;
    return firstDifference(expected, before.text).value_or(expected.size());
}

struct Cause {
    std::size_t position;
    RoundTripReason reason;
};

// Follows the ASCII encoder through the plain text, unit by unit, and asks
// for each unit how decoding reads the coded text where the unit's output
// starts. Up to the first unit that decoding reads differently both stay in
// step, so that unit is where the text stops coming back, and why. A marker
// unit is always read in step: it is dropped, or written as "<nedekodovat>",
// which decoding reads as a marker.
std::optional<Cause> firstAsciiCause(std::string_view plain, std::string_view coded, double code,
                                     std::string_view codeText, const AsciiEncodeOptions &options) {
    const auto shiftedBack = [code](unsigned char c) { return roundHalfEven(static_cast<double>(c) - code); };
    std::string codeMarker = "(";
    codeMarker.append(codeText).append(")");
    std::size_t at = 0;  // where the current unit's output starts in the coded text
    bool fenced = false; // inside a "<nekodovat>" section: encoding copies
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (matchesAt(plain, i, kNekodovatMarker)) {
            fenced = !fenced;
            if (options.autoNedekodovat) at += kNedekodovatMarker.size();
            i += kNekodovatMarker.size() - 1;
            continue;
        }
        // Decoding's own fence follows encoding's only when every marker
        // became "<nedekodovat>"; a fenced character that decoding does not
        // read as written is then due to the missing markers.
        const bool decoderFenced = fenced && options.autoNedekodovat;
        const auto because = [&](RoundTripReason specific) {
            return Cause{i, fenced && !options.autoNedekodovat ? RoundTripReason::FenceWithoutAutoNedekodovat
                                                               : specific};
        };
        const auto ch = static_cast<unsigned char>(plain[i]);
        // The Enter option copies a CR LF pair; a lone CR or LF is coded.
        const bool lineEndKept = options.enterPlain && ((ch == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n') ||
                                                        (ch == '\n' && i > 0 && plain[i - 1] == '\r'));
        if (at >= coded.size()) return std::nullopt; // not the encoder's output
        if (!fenced && !lineEndKept && options.eofProtection && roundHalfEven(ch + code) == kEofCode) {
            // Written as the triple, which decoding reads as one character.
            if (shiftedBack(kEofCode) != ch) return because(RoundTripReason::HalfCodeRounding);
            at += kEofTriple.size();
            continue;
        }
        // One character of the coded text, shifted or copied, read as
        // decoding reads it.
        const auto s = static_cast<unsigned char>(coded[at]);
        const bool lineFeedAfterReturn = at > 0 && coded[at - 1] == '\r';
        const bool returnBeforeLineFeed = at + 1 < coded.size() && coded[at + 1] == '\n';
        const bool copied = fenced || lineEndKept;
        if (s == '<' && matchesAt(coded, at, kNedekodovatMarker))
            return because(copied ? RoundTripReason::NedekodovatInFence : RoundTripReason::CodedToNedekodovat);
        if ((s == '\r' && returnBeforeLineFeed) || (s == '\n' && lineFeedAfterReturn) || decoderFenced) {
            // Copied by decoding.
            if (s != ch) return because(RoundTripReason::CodedToLineEnd);
        } else if (s == '(' && matchesAt(coded, at, kEofTriple)) {
            return because(RoundTripReason::CodedToEofTriple);
        } else if (s == '(' && matchesAt(coded, at, codeMarker)) {
            // Copied by decoding: in step only when the plain text holds the
            // marker as it stands, each character coded to itself.
            if (!matchesAt(plain, i, codeMarker)) return because(RoundTripReason::CodedToCodeMarker);
            i += codeMarker.size() - 1;
            at += codeMarker.size();
            continue;
        } else if (shiftedBack(s) != ch) {
            return because(RoundTripReason::HalfCodeRounding);
        }
        ++at;
    }
    return std::nullopt;
}

RoundTripReason reasonFor(std::string_view plain, std::string_view coded, std::size_t position, CodingMethod method,
                          double code, std::string_view codeText, const AsciiEncodeOptions &options) {
    if (method == CodingMethod::Xor) {
        const auto whole = roundToInt32(code);
        const bool firstIsCode = !plain.empty() && whole && *whole == static_cast<unsigned char>(plain[0]);
        return firstIsCode && position == 0 ? RoundTripReason::XorFirstCharacterIsCode : RoundTripReason::Unknown;
    }
    const auto cause = firstAsciiCause(plain, coded, code, codeText, options);
    // Before its cause the text comes back, so a cause after the difference
    // does not explain it.
    if (!cause || cause->position > position) return RoundTripReason::Unknown;
    return cause->reason;
}

std::string text(std::string_view utf8) { return cp1250::fromUtf8(utf8); }

// Unused codes of the code page: shown by number, as they have no glyph.
bool isUnusedCode(unsigned char b) { return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98; }

std::string visible(unsigned char b) {
    if (b == '\r') return text("«CR»");
    if (b == '\n') return text("«LF»");
    if (b == '\t') return text("«TAB»");
    if (b < 0x20 || b == 0x7F || isUnusedCode(b)) return text("«") + std::to_string(b) + text("»");
    return std::string(1, static_cast<char>(b));
}

} // namespace

std::string asciiReference(std::string_view plain) {
    std::string reference;
    reference.reserve(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (matchesAt(plain, i, kNekodovatMarker))
            i += kNekodovatMarker.size() - 1;
        else
            reference += plain[i];
    }
    return reference;
}

std::size_t plainPositionOf(std::string_view plain, std::size_t position) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (matchesAt(plain, i, kNekodovatMarker)) {
            i += kNekodovatMarker.size() - 1;
            continue;
        }
        if (kept == position) return i;
        ++kept;
    }
    return plain.size();
}

RoundTripResult checkCodedRoundTrip(std::string_view plain, std::string_view coded, CodingMethod method, double code,
                                    std::string_view codeText, const AsciiEncodeOptions &options) {
    const bool ascii = method == CodingMethod::Ascii;
    // The Xor code knows no fences: its text comes back with every marker.
    const std::string reference = ascii ? asciiReference(plain) : std::string();
    const auto difference =
        firstDecodedDifference(ascii ? std::string_view(reference) : plain, coded, method, code, codeText);
    if (!difference) return {};
    RoundTripResult result;
    result.outcome = RoundTripOutcome::Irreversible;
    result.position = ascii ? plainPositionOf(plain, *difference) : *difference;
    result.reason = reasonFor(plain, coded, result.position, method, code, codeText, options);
    return result;
}

RoundTripResult checkRoundTrip(std::string_view plain, CodingMethod method, double code, std::string_view codeText,
                               const AsciiEncodeOptions &options) {
    const CodingResult coded =
        method == CodingMethod::Ascii ? asciiEncode(plain, code, options) : xorEncode(plain, code, options.enterPlain);
    if (!coded.ok()) {
        RoundTripResult result;
        result.outcome = RoundTripOutcome::EncodingFails;
        result.position = coded.failure->position;
        result.encodingFailure = coded.failure;
        return result;
    }
    return checkCodedRoundTrip(plain, coded.text, method, code, codeText, options);
}

std::string roundTripExcerpt(std::string_view plain, std::size_t position, std::size_t radius) {
    position = std::min(position, plain.size());
    const std::size_t first = position > radius ? position - radius : 0;
    const std::size_t last = std::min(plain.size(), position + 1 + radius);
    std::string out;
    if (first > 0) out += text("…");
    for (std::size_t i = first; i < last; ++i) {
        const std::string shown = visible(static_cast<unsigned char>(plain[i]));
        out += i == position ? "[" + shown + "]" : shown;
    }
    if (position == plain.size()) out += "[koniec textu]";
    if (last < plain.size()) out += text("…");
    return out;
}

std::string roundTripReasonText(RoundTripReason reason) {
    switch (reason) {
    case RoundTripReason::None:
    case RoundTripReason::Unknown:
        return {};
    case RoundTripReason::FenceWithoutAutoNedekodovat:
        return text("značka <nekodovat> bez automatického <nedekodovat>");
    case RoundTripReason::NedekodovatInFence:
        return text("značka <nedekodovat> v úseku <nekodovat> sa pri dekódovaní stratí");
    case RoundTripReason::CodedToNedekodovat:
        return text("znaky sa zakódujú na značku <nedekodovat>");
    case RoundTripReason::CodedToLineEnd:
        return text("znak sa zakóduje na CR alebo LF a dekódovanie ho prečíta ako koniec riadka");
    case RoundTripReason::CodedToEofTriple:
        return text("znaky sa zakódujú na trojicu (, znak 27, ) ochrany proti znaku EOF");
    case RoundTripReason::CodedToCodeMarker:
        return text("znaky sa zakódujú na kód v zátvorkách, ktorý dekódovanie nechá tak");
    case RoundTripReason::HalfCodeRounding:
        return text("kód s polovicou sa pri dekódovaní zaokrúhli na susedný znak");
    case RoundTripReason::XorFirstCharacterIsCode:
        return text("prvý znak textu má kód rovný Xor kódu, dekódovanie text odmietne");
    }
    return {};
}

std::string roundTripWarningTitle() { return text("Text sa nedá presne dekódovať"); }

std::string roundTripWarningMessage(std::string_view plain, const RoundTripResult &result) {
    std::string message = text("Dekódovaný text by sa líšil od pôvodného, prvý rozdiel je na ") +
                          std::to_string(result.position + 1) + text(". znaku:\n") +
                          roundTripExcerpt(plain, result.position) + "\n";
    const std::string reason = roundTripReasonText(result.reason);
    if (!reason.empty()) message += text("Príčina: ") + reason + "\n";
    message += text("\nChceš text napriek tomu zakódovať?");
    return message;
}

std::string roundTripYesButton() { return text("Áno"); }
std::string roundTripNoButton() { return text("Nie"); }

} // namespace zk
