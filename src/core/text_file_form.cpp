#include "core/text_file_form.h"

#include "core/cp1250.h"

#include <algorithm>

namespace zk::textfile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    return encoding == Encoding::Utf8 ? LineEnds::Lf : LineEnds::Kept;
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

} // namespace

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
    form.byteOrderMark = file.starts_with(kByteOrderMark) && isValidUtf8(file.substr(kByteOrderMark.size()));
    const std::string_view body = form.byteOrderMark ? file.substr(kByteOrderMark.size()) : file;
    if (form.byteOrderMark || (hasMultiByteCharacter(body) && isValidUtf8(body)))
        form.encoding = Encoding::Utf8;
    else if (hasMultiByteCharacter(body))
        form.encoding = Encoding::Cp1250;
    else if (!hasLineEnd(body))
        form.encoding = newText.encoding; // ASCII without a line end says nothing of its origin
    else
        form.encoding = lineEndsOf(body) == LineEnds::Lf ? Encoding::Utf8 : Encoding::Cp1250;
    form.lineEnds = hasLineEnd(body) ? lineEndsOf(body) : lineEndsWithoutAny(form.encoding, newText);

    std::string text;
    if (form.encoding == Encoding::Utf8 && hasMultiByteCharacter(body)) {
        text.reserve(body.size());
        for (std::size_t i = 0; i < body.size();) {
            const Decoded d = decodeAt(body, i);
            const auto byte = cp1250::fromUnicode(d.codePoint);
            if (!byte) {
                if (loaded.unmappable++ == 0) loaded.firstUnmappable = d.codePoint;
            }
            text += static_cast<char>(byte.value_or('?'));
            i += d.length;
        }
    } else {
        text.assign(body);
    }
    form.closingLineEnd = dropClosingLineEnd(text, form.lineEnds);
    loaded.text = form.lineEnds == LineEnds::Lf ? withCrLf(text) : std::move(text);
    return loaded;
}

Loaded loadDecoded(std::string_view plain, const Form &newText) {
    Loaded loaded;
    loaded.form.encoding = newText.encoding;
    loaded.form.lineEnds =
        hasLineEnd(plain) ? lineEndsOf(plain) : lineEndsWithoutAny(newText.encoding, newText);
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
    if (form.encoding == Encoding::Cp1250) return lines;
    std::string out(form.byteOrderMark ? kByteOrderMark : std::string_view());
    out += cp1250::toUtf8(lines);
    return out;
}

} // namespace zk::textfile
