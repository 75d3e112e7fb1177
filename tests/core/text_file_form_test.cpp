/*
 * Checks that zk::textfile::load finds a file's Form (encoding, byte-order mark, line ends,
 * closing line end) and turns its bytes into the text box's form, where lines are split by CR LF
 * and characters are code page 1250 bytes, and that save turns box text back into the file's
 * bytes. load also takes the Form of new texts, which it uses only when the file's bytes do not
 * decide. loadDecoded does the same for text that is already decoded, and isValidUtf8 is the
 * strict check that decides whether a file is UTF-8.
 */
#include "core/text_file_form.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zk::textfile::Encoding;
using zk::textfile::Form;
using zk::textfile::LineEnds;

// All 256 byte values in order. The result is not valid UTF-8, so as a file it must load as code
// page 1250 with kept line ends and come back byte for byte.
std::string everyByte() {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    return all;
}

// "ž" as the box holds it (code page 1250) and in UTF-8.
constexpr const char *kTypedBox = "\x9E";
constexpr const char *kTypedUtf8 = "ž";

struct FormCase {
    const char *name;
    std::string file;
    std::string box; // what the text box holds
    Form form;
    // Comparing this with the file shows where save puts the typed byte: before the closing line
    // end, in the file's own encoding.
    std::string savedTyped; // the file after one "ž" typed at the end of the text
};

// Each file opens to the box's text, saves back unedited to the same bytes,
// and a typed character is written in the file's own form.
TEST(TextFileForm, EachFormOpensToTheBoxAndSavesBackAsItCame) {
    // Kept line ends copy CR and LF bytes through unchanged, and the last true means the file ends
    // with a line end that the box does not show.
    const Form cp1250CrLf{Encoding::Cp1250, false, LineEnds::Kept, true};
    const Form cp1250Kept{Encoding::Cp1250, false, LineEnds::Kept, false};
    // With Lf, save turns each CR LF of the box into LF, and the closing-line-end flag adds one LF
    // after the last line.
    const Form utf8Lf{Encoding::Utf8, false, LineEnds::Lf, true};
    // Example, "ASCII with LF and an empty last line": in "a\n\n" the last LF is the closing line
    // end, so the box gets "a", CR LF and an empty line. Typing ž fills that empty line, and
    // saving gives "a\nž\n". ASCII with LF loads as UTF-8, while ASCII with CR LF loads as code
    // page 1250.
    const FormCase cases[] = {
        {"UTF-8 with LF", "Čučoriedky, Ťava\nĎateľ\n", "\xC8u\xE8oriedky, \x8D" "ava\r\n\xCF" "ate\xBE", utf8Lf,
         "Čučoriedky, Ťava\nĎateľž\n"},
        {"UTF-8 with a byte-order mark and LF", "\xEF\xBB\xBFšťava\n", "\x9A\x9D" "ava",
         {Encoding::Utf8, true, LineEnds::Lf, true}, "\xEF\xBB\xBFšťavaž\n"},
        {"UTF-8 with CR LF", "prvý\r\ndruhý\r\n", "prv\xFD\r\ndruh\xFD", {Encoding::Utf8, false, LineEnds::Kept, true},
         "prvý\r\ndruhýž\r\n"},
        {"UTF-8 with mixed line ends", "á\r\nb\nc", "\xE1\r\nb\nc", {Encoding::Utf8, false, LineEnds::Kept, false},
         "á\r\nb\ncž"},
        {"UTF-8 without a closing line end", "á\nb", "\xE1\r\nb", {Encoding::Utf8, false, LineEnds::Lf, false},
         "á\nbž"},
        {"ASCII with LF", "prvy riadok\ndruhy riadok\ntreti riadok\n", "prvy riadok\r\ndruhy riadok\r\ntreti riadok",
         utf8Lf, "prvy riadok\ndruhy riadok\ntreti riadokž\n"},
        {"ASCII with LF and an empty last line", "a\n\n", "a\r\n", utf8Lf, "a\nž\n"},
        {"ASCII with CR LF", "a\r\nb\r\n", "a\r\nb", cp1250CrLf, "a\r\nb\x9E\r\n"},
        {"ASCII with lone CR", "a\rb\r", "a\rb\r", cp1250Kept, "a\rb\r\x9E"},
        {"code page 1250 with CR LF", "\xE8" "a\r\n", "\xE8" "a", cp1250CrLf, "\xE8" "a\x9E\r\n"},
        {"code page 1250 with LF", "\xE8" "a\nb\n", "\xE8" "a\r\nb", {Encoding::Cp1250, false, LineEnds::Lf, true},
         "\xE8" "a\nb\x9E\n"},
        {"code page 1250 with every byte value", everyByte(), everyByte(), cp1250Kept, everyByte() + "\x9E"},
        {"invalid UTF-8 stays code page 1250", "\xC3\x28 \xE2\x82", "\xC3\x28 \xE2\x82", cp1250Kept,
         "\xC3\x28 \xE2\x82\x9E"},
        {"an overlong form is not UTF-8", "\xC0\xAF", "\xC0\xAF", cp1250Kept, "\xC0\xAF\x9E"},
        {"an empty file", "", "", {Encoding::Utf8, false, LineEnds::Lf, false}, "ž"},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case passes kLinuxText, so these files are detected by their own bytes.
        const auto loaded = zk::textfile::load(c.file, zk::textfile::kLinuxText);
        EXPECT_EQ(loaded.text, c.box);
        EXPECT_EQ(loaded.form, c.form);
        EXPECT_EQ(loaded.unmappable, 0u);
        EXPECT_EQ(zk::textfile::save(loaded.text, loaded.form), c.file);
        // kTypedBox is the box's byte for ž: a UTF-8 file gets the two-byte form, a code page 1250
        // file gets the byte itself.
        EXPECT_EQ(zk::textfile::save(loaded.text + kTypedBox, loaded.form), c.savedTyped);
    }
}

// Eight characters have no code page byte: six Cyrillic letters, the emoji and the check mark.
// Each becomes one '?', even the four-byte emoji, and firstUnmappable holds the code point of the
// first of them. Save writes the '?' back, so the lost characters stay lost, while č survives.
TEST(TextFileForm, CharactersOutsideTheCodePageAreCountedAndBecomeQuestionMarks) {
    const auto loaded = zk::textfile::load("Привет 😀 ✓ č\n", zk::textfile::kLinuxText);
    EXPECT_EQ(loaded.text, "?????? ? ? \xE8");
    EXPECT_EQ(loaded.unmappable, 8u);
    EXPECT_EQ(static_cast<std::uint32_t>(loaded.firstUnmappable), 0x41Fu);
    EXPECT_EQ(loaded.form.encoding, Encoding::Utf8);
    EXPECT_EQ(zk::textfile::save(loaded.text, loaded.form), "?????? ? ? č\n");
}

// "abc" has neither a non-ASCII byte nor a line end, so encoding and line ends both come from
// newText and closingLineEnd stays false.
TEST(TextFileForm, AsciiWithoutALineEndTakesTheFormOfNewTexts) {
    for (const Form &newText : {zk::textfile::kLinuxText, zk::textfile::kWindowsText}) {
        const auto loaded = zk::textfile::load("abc", newText);
        EXPECT_EQ(loaded.form.encoding, newText.encoding);
        EXPECT_EQ(loaded.form.lineEnds, newText.lineEnds);
        EXPECT_FALSE(loaded.form.closingLineEnd);
        EXPECT_EQ(zk::textfile::save("abc\r\n\x9E", loaded.form),
                  newText.encoding == Encoding::Utf8 ? "abc\nž" : "abc\r\n\x9E");
    }
}

TEST(TextFileForm, NewTextsAreWrittenInTheirForm) {
    EXPECT_EQ(zk::textfile::save("a\r\n\xE8", zk::textfile::kLinuxText), "a\nč\n");
    EXPECT_EQ(zk::textfile::save("a\r\n\xE8", zk::textfile::kWindowsText), "a\r\n\xE8\r\n");
    // A lone CR or LF of the box stays itself in a LF file.
    EXPECT_EQ(zk::textfile::save("a\rb\nc", zk::textfile::kLinuxText), "a\rb\nc\n");
}

// The decoded text has no encoding to detect. Only its line ends are read: LF-only lines become CR
// LF in the box.
TEST(TextFileForm, ADecodedTextWithLinuxLineEndsShowsItsLines) {
    const auto lf = zk::textfile::loadDecoded("a\nb\n", zk::textfile::kLinuxText);
    EXPECT_EQ(lf.text, "a\r\nb");
    EXPECT_EQ(lf.form.lineEnds, LineEnds::Lf);
    // CR LF pairs are the box's: they take the line ends of new texts.
    const auto crlf = zk::textfile::loadDecoded("a\r\nb", zk::textfile::kLinuxText);
    EXPECT_EQ(crlf.text, "a\r\nb");
    EXPECT_EQ(crlf.form.lineEnds, LineEnds::Lf);
    // Saving adds a closing LF that the decoded text did not have.
    EXPECT_EQ(zk::textfile::save(crlf.text, crlf.form), "a\nb\n");
    EXPECT_EQ(zk::textfile::loadDecoded("a\r\nb", zk::textfile::kWindowsText).form.lineEnds, LineEnds::Kept);
    // Mixed line ends stay as they are.
    const auto mixed = zk::textfile::loadDecoded("a\r\nb\nc", zk::textfile::kLinuxText);
    EXPECT_EQ(mixed.text, "a\r\nb\nc");
    EXPECT_EQ(mixed.form.lineEnds, LineEnds::Kept);
}

// Truncated sequences, encoded surrogates, values above U+10FFFF, overlong forms and lone
// continuation bytes are all rejected.
TEST(TextFileForm, Utf8IsCheckedStrictly) {
    const struct {
        const char *bytes;
        bool valid;
    } cases[] = {
        {"ascii", true},          {"\xC5\xBE", true},          {"\xF0\x9F\x98\x80", true}, {"\xC5", false},
        {"\xED\xA0\x80", false},  {"\xF4\x90\x80\x80", false}, {"\xE0\x80\x80", false},    {"\x80", false},
    };
    for (const auto &c : cases) EXPECT_EQ(zk::textfile::isValidUtf8(c.bytes), c.valid) << c.bytes;
}

} // namespace
