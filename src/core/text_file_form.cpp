#include "core/text_file_form.h"

#include "core/cp1250.h"
#include "core/eight_bit.h"

#include <algorithm>
#include <array>

namespace zk::textfile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// One UTF-8 character at `at`: its code point and length, or length 0 when
// the bytes there are not a well-formed character. Written out here because
// the core has no library beneath it but the standard one, which has no
// UTF-8 decoder.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decodeAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {};
    }
    if (at + length > bytes.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) return {};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {codePoint, length};
}

bool hasMultiByteCharacter(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool hasLineEnd(std::string_view bytes) { return bytes.find_first_of("\r\n") != std::string_view::npos; }

LineEnds lineEndsOf(std::string_view bytes) {
    return bytes.find('\r') == std::string_view::npos && bytes.find('\n') != std::string_view::npos ? LineEnds::Lf
                                                                                                   : LineEnds::Kept;
}

// The line ends a text without any gets: those of new texts in the same
// character set, else the usual ones of its character set.
LineEnds lineEndsWithoutAny(Encoding encoding, const Form &newText) {
    if (encoding == newText.encoding) return newText.lineEnds;
    // UTF-8 and ISO-8859-2 are Linux's; the others Windows' and DOS's.
    return encoding == Encoding::Utf8 || encoding == Encoding::Iso8859_2 ? LineEnds::Lf : LineEnds::Kept;
}

// Drops one closing line end of the form's kind; says whether there was one.
bool dropClosingLineEnd(std::string &text, LineEnds lineEnds) {
    const std::string_view end = lineEnds == LineEnds::Lf ? "\n" : "\r\n";
    if (!text.ends_with(end)) return false;
    text.erase(text.end() - static_cast<std::ptrdiff_t>(end.size()), text.end());
    return true;
}

// LF -> CR LF; the text has no CR.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// UTF-16 after its byte-order mark, as code points; nothing when the bytes
// are not well-formed UTF-16 (an odd length, a lone surrogate). Written out
// (a few lines of arithmetic) as the core has no library beneath it but the
// standard one; the tests check it against iconv.
std::optional<std::u32string> utf16CodePoints(std::string_view body, bool bigEndian) {
    if (body.size() % 2 != 0) return std::nullopt;
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(body[i]), b = static_cast<unsigned char>(body[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::u32string out;
    out.reserve(body.size() / 2);
    for (std::size_t i = 0; i < body.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 4 > body.size()) return std::nullopt;
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            out += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else {
            out += unit;
        }
    }
    return out;
}

// Code points into the box's code page; those it lacks become "?".
void putCodePoint(Loaded &loaded, std::string &text, char32_t codePoint) {
    const auto byte = cp1250::fromUnicode(codePoint);
    if (!byte && loaded.unmappable++ == 0) loaded.firstUnmappable = codePoint;
    text += static_cast<char>(byte.value_or('?'));
}

std::string utf16Bytes(std::string_view lines, bool bigEndian) {
    std::string out(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    out.reserve(2 + 2 * lines.size());
    for (const char c : lines) {
        // Every character of the code page lies in the basic plane: one unit.
        const char32_t u = cp1250::toUnicode(static_cast<unsigned char>(c));
        const auto high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

std::optional<eightbit::Charset> eightBitCharset(Encoding encoding) {
    switch (encoding) {
    case Encoding::Cp1250: return eightbit::Charset::Cp1250;
    case Encoding::Iso8859_2: return eightbit::Charset::Iso8859_2;
    case Encoding::Ibm852: return eightbit::Charset::Ibm852;
    default: return std::nullopt;
    }
}

Encoding encodingOf(eightbit::Charset charset) {
    switch (charset) {
    case eightbit::Charset::Iso8859_2: return Encoding::Iso8859_2;
    case eightbit::Charset::Ibm852: return Encoding::Ibm852;
    case eightbit::Charset::Cp1250: break;
    }
    return Encoding::Cp1250;
}

} // namespace

bool looksBinary(std::string_view file) {
    if (file.starts_with(kUtf16LeMark) || file.starts_with(kUtf16BeMark)) return false;
    if (file.find('\0') != std::string_view::npos) return true;
    // The signatures of what is most often opened by mistake.
    static constexpr std::array<std::string_view, 10> kSignatures = {
        "\x7F" "ELF", "\x89PNG", "\xFF\xD8\xFF", "GIF8", "PK\x03\x04", "\x1F\x8B", "%PDF-", "BZh", "\xFD" "7zXZ",
        "7z\xBC\xAF"};
    return std::any_of(kSignatures.begin(), kSignatures.end(),
                       [&](std::string_view s) { return file.starts_with(s); });
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Decoded d = decodeAt(bytes, i);
        if (d.length == 0) return false;
        i += d.length;
    }
    return true;
}

Loaded load(std::string_view file, const Form &newText) {
    Loaded loaded;
    Form &form = loaded.form;
    loaded.binary = looksBinary(file);
    std::string text;
    const bool bigEndian = file.starts_with(kUtf16BeMark);
    const auto utf16 = !loaded.binary && (bigEndian || file.starts_with(kUtf16LeMark))
                           ? utf16CodePoints(file.substr(kUtf16LeMark.size()), bigEndian)
                           : std::nullopt;
    if (utf16) {
        form.encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        text.reserve(utf16->size());
        for (const char32_t c : *utf16) putCodePoint(loaded, text, c);
        form.lineEnds = hasLineEnd(text) ? lineEndsOf(text) : lineEndsWithoutAny(form.encoding, newText);
    } else {
        form.byteOrderMark = file.starts_with(kByteOrderMark) && isValidUtf8(file.substr(kByteOrderMark.size()));
        const std::string_view body = form.byteOrderMark ? file.substr(kByteOrderMark.size()) : file;
        if (form.byteOrderMark || (hasMultiByteCharacter(body) && isValidUtf8(body)))
            form.encoding = Encoding::Utf8;
        else if (hasMultiByteCharacter(body))
            form.encoding = loaded.binary ? Encoding::Cp1250 : encodingOf(eightbit::guess(body));
        else if (!hasLineEnd(body))
            form.encoding = newText.encoding; // ASCII without a line end says nothing of its origin
        else
            form.encoding = lineEndsOf(body) == LineEnds::Lf ? Encoding::Utf8 : Encoding::Cp1250;
        form.lineEnds = hasLineEnd(body) ? lineEndsOf(body) : lineEndsWithoutAny(form.encoding, newText);

        if (form.encoding == Encoding::Utf8 && hasMultiByteCharacter(body)) {
            text.reserve(body.size());
            for (std::size_t i = 0; i < body.size();) {
                const Decoded d = decodeAt(body, i);
                putCodePoint(loaded, text, d.codePoint);
                i += d.length;
            }
        } else if (const auto charset = eightBitCharset(form.encoding); charset && hasMultiByteCharacter(body)) {
            eightbit::ToBox box = eightbit::toBox(body, *charset);
            text = std::move(box.text);
            loaded.unmappable = box.unmappable;
            loaded.firstUnmappable = box.firstUnmappable;
        } else {
            text.assign(body);
        }
    }
    form.closingLineEnd = dropClosingLineEnd(text, form.lineEnds);
    loaded.text = form.lineEnds == LineEnds::Lf ? withCrLf(text) : std::move(text);
    return loaded;
}

// Every CR is followed by a LF and every LF follows a CR.
bool onlyPairs(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

Loaded loadDecoded(std::string_view plain, const Form &newText) {
    Loaded loaded;
    loaded.form.encoding = newText.encoding;
    // Line ends that are all the box's own (CR LF) say nothing of the file
    // the text came from: they take those of new texts.
    loaded.form.lineEnds = !hasLineEnd(plain)           ? lineEndsWithoutAny(newText.encoding, newText)
                           : lineEndsOf(plain) == LineEnds::Lf ? LineEnds::Lf
                           : onlyPairs(plain)                  ? newText.lineEnds
                                                               : LineEnds::Kept;
    if (loaded.form.lineEnds == LineEnds::Lf && plain.find('\r') != std::string_view::npos) {
        // CR LF pairs: already the box's.
        loaded.form.closingLineEnd = true;
        loaded.text.assign(plain);
        return loaded;
    }
    std::string text(plain);
    if (loaded.form.lineEnds == LineEnds::Lf) {
        dropClosingLineEnd(text, LineEnds::Lf);
        text = withCrLf(text);
    }
    // Saved again it gets a closing line end, as any text the program writes.
    loaded.form.closingLineEnd = true;
    loaded.text = std::move(text);
    return loaded;
}

std::string save(std::string_view box, const Form &form) {
    std::string lines;
    lines.reserve(box.size() + 2);
    if (form.lineEnds == LineEnds::Lf) {
        for (std::size_t i = 0; i < box.size(); ++i) {
            if (box[i] == '\r' && i + 1 < box.size() && box[i + 1] == '\n') continue; // the LF follows
            lines += box[i];
        }
    } else {
        lines.assign(box);
    }
    if (form.closingLineEnd) lines += form.lineEnds == LineEnds::Lf ? "\n" : "\r\n";
    switch (form.encoding) {
    case Encoding::Cp1250: return lines;
    case Encoding::Iso8859_2:
    case Encoding::Ibm852: return eightbit::fromBox(lines, *eightBitCharset(form.encoding));
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: return utf16Bytes(lines, form.encoding == Encoding::Utf16Be);
    case Encoding::Utf8: break;
    }
    std::string out(form.byteOrderMark ? kByteOrderMark : std::string_view());
    out += cp1250::toUtf8(lines);
    return out;
}

std::optional<char32_t> firstUnsavable(std::string_view box, const Form &form) {
    const auto charset = eightBitCharset(form.encoding);
    return charset ? eightbit::firstMissing(box, *charset) : std::nullopt;
}

} // namespace zk::textfile
