#pragma once
// The form of a text file on the disk (its character set, its line ends and
// whether it ends in a line end) and the way between that form and the text
// box, which always holds code page 1250 bytes with CR LF line ends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zk::textfile {

enum class Encoding {
    Cp1250, // one byte per character, code page 1250
    Utf8,
    Iso8859_2, // Slovak and Czech text of older Linux systems
    Ibm852,    // and of DOS
    Utf16Le,   // always with its byte-order mark
    Utf16Be,
};

enum class LineEnds {
    Kept, // the file's line ends are the box's: CR LF, and any lone CR or LF as it stands
    Lf,   // each LF of the file is a CR LF in the box
};

struct Form {
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false; // UTF-8 only: UTF-16 always has one
    LineEnds lineEnds = LineEnds::Lf;
    // The file ends in a line end of its kind; the box does not show it and
    // saving puts it back.
    bool closingLineEnd = true;

    bool operator==(const Form &) const = default;
};

// A new text on a Linux desktop: UTF-8 with LF line ends.
inline constexpr Form kLinuxText{Encoding::Utf8, false, LineEnds::Lf, true};
// A Windows text as the program has always written it: code page 1250, CR LF.
inline constexpr Form kWindowsText{Encoding::Cp1250, false, LineEnds::Kept, true};

// What a file holds, ready for the text box.
struct Loaded {
    std::string text; // code page 1250 bytes, CR LF line ends, the closing line end dropped
    Form form;
    // Characters of the file that code page 1250 lacks; each became "?".
    std::size_t unmappable = 0;
    char32_t firstUnmappable = 0;
    // The file holds NUL bytes or starts like a known binary format: it was
    // read as before there were other forms, code page 1250 or UTF-8 byte
    // for byte, so that it is written back as it came.
    bool binary = false;
};

// Reads a file's bytes:
// - UTF-16 when they start with its byte-order mark (either byte order) and
//   are well-formed UTF-16 after it.
// - UTF-8 when they are valid UTF-8 after an optional byte-order mark and
//   either have that mark or hold at least one character of more than one
//   byte.
// - Otherwise a byte above 127 makes it code page 1250, ISO-8859-2 or IBM 852,
//   whichever reads more like Slovak or Czech (zk::eightbit::guess); a
//   binary file stays code page 1250, byte for byte. A file of ASCII alone is
//   the same in all: with LF line ends it counts as UTF-8, with CR in it as
//   code page 1250, and without any line end it takes `newText`'s form.
// - LF line ends when the file has a LF and no CR; otherwise its line ends
//   stay as they are.
// - One closing line end of the file's kind is dropped.
Loaded load(std::string_view file, const Form &newText);

// The bytes a text of the box is saved as in this form; the box's own
// characters and line ends come back as they were loaded.
// A character the form lacks (ISO-8859-2 and IBM 852 lack a few of code page
// 1250's) becomes "?": see firstUnsavable.
std::string save(std::string_view box, const Form &form);

// The first character of the box's text that the form cannot hold.
std::optional<char32_t> firstUnsavable(std::string_view box, const Form &form);

// NUL bytes outside UTF-16, or the start of a known binary format (a
// program, a picture, an archive, a PDF).
bool looksBinary(std::string_view file);

// A text decoded from a coded file: code page 1250 bytes already, whose line
// ends may be a Linux text's (LF alone). Its form keeps `newText`'s encoding,
// and its line ends too when they are all CR LF (those of the box, which a
// Linux text was read into before it was coded).
Loaded loadDecoded(std::string_view plain, const Form &newText);

// Whether these bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

} // namespace zk::textfile
