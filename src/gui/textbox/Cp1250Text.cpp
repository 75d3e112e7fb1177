/*
 * Converts between code page 1250 bytes and Qt text in both directions, with the byte mapping
 * itself left to zk::cp1250. forEachByte is the shared walk from text to bytes. toBytes uses it as
 * it is, while fromDisplay also turns control pictures back into codes, splits off line ends first
 * and counts the characters that became "?". toDisplay and toPlainText both fold CR LF into '\n',
 * and only toDisplay puts pictures in place of the other control codes, through displayChar.
 */
#include "textbox/Cp1250Text.h"

#include "core/cp1250.h"

namespace {

constexpr char16_t kControlPictures = 0x2400; // U+2400..U+241F stand for codes 0..31
constexpr char16_t kDeletePicture = 0x2421;   // stands for code 127

bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// Walks a text by characters, a surrogate pair or a lone surrogate as one
// that the code page lacks; `take(byte, known)` gets each one's byte.
template <typename Take> void forEachByte(const QString &text, bool pictures, Take &&take) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // A pair is taken only when the low half follows, and then i skips it, so one "?" stands
        // for the whole character: "a😀b" (a, D83D, DE00, b) gives "a?b".
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            take('?', false);
            ++i;
        } else if (pictures && c >= kControlPictures && c < kControlPictures + 0x20) {
            // U+240A gives byte 0x0A; a picture is matched here before fromUnicode, so it is never
            // looked up in the code page.
            take(static_cast<unsigned char>(c - kControlPictures), true);
        } else if (pictures && c == kDeletePicture) {
            take(0x7F, true);
        } else if (const auto byte = zk::cp1250::fromUnicode(c)) {
            take(*byte, true);
        } else {
            take('?', false); // a lone surrogate too
        }
    }
}

} // namespace

std::string toBytes(const QString &text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    forEachByte(text, false, [&](unsigned char byte, bool) { out += static_cast<char>(byte); });
    return out;
}

QString fromBytes(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    // Each byte becomes one character with no CR LF folding, so the text is as long as the bytes.
    for (const char b : bytes) out += QChar(static_cast<char16_t>(zk::cp1250::toUnicode(static_cast<unsigned char>(b))));
    return out;
}

QChar displayChar(unsigned char byte) {
    if (byte == '\t') return QLatin1Char('\t');
    if (byte < 0x20) return QChar(static_cast<char16_t>(kControlPictures + byte));
    if (byte == 0x7F) return QChar(kDeletePicture);
    return QChar(static_cast<char16_t>(zk::cp1250::toUnicode(byte)));
}

QString toDisplay(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only a CR directly followed by LF folds; a lone LF shows as its picture, so "a\nb" gives
        // a, U+240A, b.
        if (b == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += displayChar(b);
        }
    }
    return out;
}

std::string fromDisplay(const QString &text, int *unknown) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) + 64);
    int lacking = 0;
    // Line ends first, as they may be two characters; the rest by characters.
    qsizetype from = 0;
    const qsizetype n = text.size();
    // Converts text[from, to) with pictures turned back into codes; line break characters never
    // reach it, since the loop below splits at them.
    const auto flush = [&](qsizetype to) {
        forEachByte(text.mid(from, to - from), true, [&](unsigned char byte, bool known) {
            out += static_cast<char>(byte);
            if (!known) ++lacking;
        });
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isLineBreak(c)) continue;
        flush(i);
        // A CR followed by LF is one line end, and any other break character alone becomes CR LF
        // too: "a\rb\nc" gives a CR LF b CR LF c.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        out += "\r\n";
        from = i + 1;
    }
    flush(n);
    if (unknown) *unknown = lacking;
    return out;
}

QString toPlainText(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += QChar(static_cast<char16_t>(zk::cp1250::toUnicode(static_cast<unsigned char>(bytes[i]))));
        }
    }
    return out;
}
