// Every way text enters or leaves the box goes through one conversion; each
// way gets the same answer for surrogates, characters the code page lacks
// and the five bytes it leaves undefined.

#include "textbox/Cp1250Text.h"
#include "textbox/TextBox.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

QString u(const char16_t *text) { return QString::fromUtf16(text); }

struct Incoming {
    const char *name;
    QString text;
    std::string bytes; // what the box holds after it comes in
    int unknown;       // how many became "?"
};

const Incoming kIncoming[] = {
    {"a lone high surrogate keeps the next character", u(u"\xD800" u"ab"), "?ab", 1},
    {"a lone high surrogate at the end", u(u"ab\xD800"), "ab?", 1},
    {"a lone low surrogate", u(u"a\xDC00" u"b"), "a?b", 1},
    {"a pair the wrong way round is two lone ones", u(u"\xDC00\xD800" u"a"), "??a", 2},
    {"a pair is one character", u(u"a\xD83D\xDE00" u"b"), "a?b", 1},
    {"two pairs", u(u"\xD83D\xDE00\xD83D\xDE00"), "??", 2},
    {"outside the code page", u(u"\x00F1\x0416\x20AC\x017E"), "??\x80\x9E", 2},
    {"a question mark is no unknown character", u(u"?"), "?", 0},
    {"the five undefined bytes come back", u(u"\x0081\x0083\x0088\x0090\x0098"), "\x81\x83\x88\x90\x98", 0},
    {"control pictures are their codes", u(u"\x2400\x241F\x2421\t"), std::string("\0\x1F\x7F\t", 4), 0},
    {"any line end is CR LF", u(u"a\nb\rc\r\nd\x2028" u"e\x2029" u"f"), "a\r\nb\r\nc\r\nd\r\ne\r\nf", 0},
    {"CR CR LF is two line ends", u(u"\r\r\n"), "\r\n\r\n", 0},
};

TEST(Cp1250TextTest, TextComingInBecomesTheSameBytesWhicheverWayItComes) {
    for (const Incoming &c : kIncoming) {
        SCOPED_TRACE(c.name);
        int unknown = -1;
        EXPECT_EQ(fromDisplay(c.text, &unknown), c.bytes);
        EXPECT_EQ(unknown, c.unknown);

        // Pasted.
        TextBox box;
        QSignalSpy reported(&box, &TextBox::unknownCharactersPasted);
        QMimeData mime;
        mime.setText(c.text);
        box.insertFromMimeData(&mime);
        EXPECT_EQ(box.text(), c.bytes);
        EXPECT_EQ(reported.isEmpty() ? 0 : reported.first().first().toInt(), c.unknown);

        // Typed, as a key's text.
        // A line end is Enter's own key; a key whose text is a control code
        // types nothing, as in Qt's own box.
        const QChar first = c.text.at(0);
        if (c.text.contains(QLatin1Char('\n')) || c.text.contains(QLatin1Char('\r')) ||
            !(first.isPrint() || first.isSurrogate()))
            continue;
        TextBox typed;
        typed.show();
        QTest::sendKeyEvent(QTest::Click, &typed, Qt::Key_unknown, c.text, Qt::NoModifier);
        EXPECT_EQ(typed.text(), c.bytes);
    }
}

TEST(Cp1250TextTest, EveryByteGoesOutAndComesBackTheSame) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toBytes(fromBytes(all)), all);
    EXPECT_EQ(fromDisplay(toDisplay(all)), all);
    // To other programs: CR LF is a line feed, the controls are themselves.
    EXPECT_EQ(toPlainText("a\r\nb\rc\x81"), u(u"a\nb\rc\x0081"));
    EXPECT_EQ(toDisplay("a\r\nb\rc\x7F\t"), u(u"a\nb\x240D" u"c\x2421\t"));
    // A surrogate pair is one "?" in every conversion, a lone one too.
    EXPECT_EQ(toBytes(u(u"\xD800" u"ab\xD83D\xDE00")), "?ab?");
}

} // namespace
