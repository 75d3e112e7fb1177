// The character sets besides code page 1250 and UTF-8: ISO-8859-2 and IBM 852
// (recognised by their letters), UTF-16 with a byte-order mark, and files
// that are no text. The expected bytes come from iconv, the system's
// reference for these sets.

#include "core/cp1250.h"
#include "core/eight_bit.h"
#include "core/text_file_form.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using zk::eightbit::Charset;
using zk::textfile::Encoding;
using zk::textfile::LineEnds;

// The bytes in another character set, by iconv; nothing where it fails.
std::optional<std::string> iconvBytes(const std::string &bytes, const char *from, const char *to) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(4 * bytes.size() + 8, '\0');
    char *ip = const_cast<char *>(bytes.data()), *op = out.data();
    std::size_t il = bytes.size(), ol = out.size();
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - ol);
    return out;
}

std::string in(const std::string &utf8, const char *charset) { return *iconvBytes(utf8, "UTF-8", charset); }

struct FormCase {
    const char *name;
    const char *charset; // iconv's name
    Encoding encoding;
    const char *utf8; // the file's text
    LineEnds lineEnds;
};

// Each form opens to the right letters in the box, saves back to the same
// bytes, and a typed "ž" is written in the file's own form. The texts are
// short, so only the letters that tell the sets apart can decide.
TEST(Charsets, EachFormOpensRightAndSavesBackAsItCame) {
    const std::string longText = [] {
        std::string t;
        for (int k = 0; k < 200; ++k) t += "Ťava šťastná žaba ŽŠ ľalia, kôň ďateľ Ľubica.\n";
        return t;
    }();
    const std::string longWithMark = "\xEF\xBB\xBF" + longText;
    const FormCase cases[] = {
        {"ISO-8859-2 line", "ISO-8859-2", Encoding::Iso8859_2, "Ťava šťastná žaba ŽŠ ľalia\n", LineEnds::Lf},
        {"ISO-8859-2 long", "ISO-8859-2", Encoding::Iso8859_2, longText.c_str(), LineEnds::Lf},
        {"ISO-8859-2 word with ť", "ISO-8859-2", Encoding::Iso8859_2, "Súbor sa nedá otvoriť\n", LineEnds::Lf},
        {"IBM 852 line", "IBM852", Encoding::Ibm852, "Ťava šťastná žaba ŽŠ ľalia\r\n", LineEnds::Kept},
        {"IBM 852 long", "IBM852", Encoding::Ibm852, longText.c_str(), LineEnds::Lf},
        {"code page 1250 line", "CP1250", Encoding::Cp1250, "Ťava šťastná žaba ŽŠ ľalia\r\n", LineEnds::Kept},
        {"code page 1250 long", "CP1250", Encoding::Cp1250, longText.c_str(), LineEnds::Lf},
        {"UTF-16 LE", "UTF-16LE", Encoding::Utf16Le, "\xEF\xBB\xBFŤava šťastná\r\nžaba\r\n", LineEnds::Kept},
        {"UTF-16 BE", "UTF-16BE", Encoding::Utf16Be, "\xEF\xBB\xBFŤava šťastná\nžaba\n", LineEnds::Lf},
        {"UTF-16 LE long", "UTF-16LE", Encoding::Utf16Le, longWithMark.c_str(), LineEnds::Lf},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = in(c.utf8, c.charset);
        const auto loaded = zk::textfile::load(file, zk::textfile::kLinuxText);
        EXPECT_EQ(loaded.form.encoding, c.encoding);
        EXPECT_EQ(loaded.form.lineEnds, c.lineEnds);
        EXPECT_FALSE(loaded.binary);
        EXPECT_EQ(loaded.unmappable, 0u);
        // The box shows the letters: its text in UTF-8 is the file's without
        // the closing line end (and the byte-order mark), CR LF for each LF.
        std::string_view text = c.utf8;
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        text.remove_suffix(c.lineEnds == LineEnds::Kept ? 2 : 1);
        std::string shown;
        for (const char ch : text) shown += c.lineEnds == LineEnds::Lf && ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(zk::cp1250::toUtf8(loaded.text), shown);
        EXPECT_EQ(zk::textfile::save(loaded.text, loaded.form), file);
        const std::string_view file8 = c.utf8;
        const std::size_t end = file8.size() - (c.lineEnds == LineEnds::Kept ? 2 : 1);
        const std::string typed = std::string(file8.substr(0, end)) + "ž" + std::string(file8.substr(end));
        EXPECT_EQ(zk::textfile::save(loaded.text + "\x9E", loaded.form), in(typed, c.charset));
    }
}

// The tables come from iconv: every code page 1250 character goes to the
// set's byte iconv gives it, or to "?" where iconv has none; every byte of
// the set comes into the box as iconv reads it. (Through UTF-8: the
// program's code page gives its five unused bytes the C1 controls.)
TEST(Charsets, EightBitSetsAgreeWithIconv) {
    for (const Charset charset : {Charset::Iso8859_2, Charset::Ibm852}) {
        const std::string name(zk::eightbit::iconvName(charset));
        for (int b = 1; b < 256; ++b) {
            const std::string box(1, static_cast<char>(b));
            const auto reference = iconvBytes(zk::cp1250::toUtf8(box), "UTF-8", name.c_str());
            EXPECT_EQ(zk::eightbit::fromBox(box, charset), reference.value_or("?")) << name << " " << b;
            EXPECT_EQ(zk::eightbit::firstMissing(box, charset).has_value(), !reference.has_value()) << name << " " << b;
            const auto utf8 = iconvBytes(box, name.c_str(), "UTF-8");
            const std::string back = utf8 ? zk::cp1250::fromUtf8(*utf8) : "?";
            const auto read = zk::eightbit::toBox(box, charset);
            EXPECT_EQ(read.text, back) << name << " " << b;
            EXPECT_EQ(read.unmappable, back == "?" && b != '?' ? 1u : 0u) << name << " " << b;
        }
    }
}

// UTF-16 is read as iconv reads it, surrogate pairs included; a lone
// surrogate makes the file something else.
TEST(Charsets, Utf16AgreesWithIconv) {
    std::mt19937 rng(16);
    for (int round = 0; round < 200; ++round) {
        std::u32string text;
        for (int k = 0, n = static_cast<int>(rng() % 40); k < n; ++k) {
            const unsigned pick = rng() % 4;
            const auto c = pick == 0 ? 0x20 + rng() % 0x5F : pick == 1 ? 0xA0 + rng() % 0x200
                                                            : pick == 2 ? 0x10000 + rng() % 0x1000 : 0x2000 + rng() % 0x100;
            text += static_cast<char32_t>(c);
        }
        const std::string utf32(reinterpret_cast<const char *>(text.data()), text.size() * 4);
        for (const char *form : {"UTF-16LE", "UTF-16BE"}) {
            const std::string mark = std::string(form) == "UTF-16LE" ? "\xFF\xFE" : "\xFE\xFF";
            const std::string file = mark + *iconvBytes(utf32, "UTF-32LE", form);
            const auto loaded = zk::textfile::load(file, zk::textfile::kWindowsText);
            ASSERT_EQ(loaded.form.encoding, mark == "\xFF\xFE" ? Encoding::Utf16Le : Encoding::Utf16Be);
            std::string expected;
            std::size_t missing = 0;
            for (const char32_t c : text) {
                const auto byte = zk::cp1250::fromUnicode(c);
                missing += byte ? 0 : 1;
                expected += static_cast<char>(byte.value_or('?'));
            }
            EXPECT_EQ(loaded.text, expected) << form << " round " << round;
            EXPECT_EQ(loaded.unmappable, missing);
        }
    }
    // A lone surrogate, an odd length: not UTF-16.
    EXPECT_EQ(zk::textfile::load(std::string("\xFF\xFE\x00\xD8" "a\x00", 6), zk::textfile::kLinuxText).form.encoding,
              Encoding::Cp1250);
    EXPECT_EQ(zk::textfile::load(std::string("\xFF\xFE" "a", 3), zk::textfile::kLinuxText).form.encoding,
              Encoding::Cp1250);
}

TEST(Charsets, CharactersTheFormLacksAreFound) {
    const zk::textfile::Form iso{Encoding::Iso8859_2, false, LineEnds::Lf, true};
    // "€" and the typographic quotes are in code page 1250 but not in ISO-8859-2.
    EXPECT_EQ(zk::textfile::firstUnsavable("cena 5 \x80 \x84x\x93", iso), std::optional<char32_t>(0x20AC));
    EXPECT_EQ(zk::textfile::firstUnsavable("\x9A\x9D\x9E", iso), std::nullopt);
    EXPECT_EQ(zk::textfile::firstUnsavable("\x80", zk::textfile::kLinuxText), std::nullopt);
}

TEST(Charsets, BinaryFilesAreToldApartAndReadByteForByte) {
    const struct {
        std::string bytes;
        bool binary;
    } cases[] = {
        {std::string("ab\0cd", 5), true},
        {"\x7F" "ELF\x02\x01", true},
        {"\x89PNG\r\n\x1A\n", true},
        {"%PDF-1.7\n\xE2\xE3", true},
        {"PK\x03\x04 rest", true},
        {std::string("\xFF\xFE" "a\0", 4), false}, // UTF-16
        {"plain text\r\n", false},
        {"\x01\x02\x1B coded text \x7F\x80", false}, // ASCII-coded text holds control codes
        {"", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(zk::textfile::looksBinary(c.bytes), c.binary) << c.bytes;
        if (!c.binary) continue;
        const auto loaded = zk::textfile::load(c.bytes, zk::textfile::kLinuxText);
        EXPECT_TRUE(loaded.binary);
        EXPECT_EQ(zk::textfile::save(loaded.text, loaded.form), c.bytes);
    }
}

} // namespace
