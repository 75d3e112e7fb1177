#pragma once
// UTF-8 <-> code page 1250 for text that comes and goes in pieces: a
// character cut by the end of a piece is finished with the next one.
//
// Both directions copy runs of ASCII eight bytes at a time and look only at
// the other bytes one by one, as fast transcoders do: plain text is mostly
// ASCII, and with it the conversion costs little more than a copy.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace zk::cli {

// UTF-8 in, code page 1250 out. What cannot be carried becomes "?": a
// character the code page lacks, and every maximal part of an ill-formed
// sequence (an overlong form, a surrogate, a value beyond U+10FFFF, a
// truncated character, a lone byte), as the Unicode standard recommends for
// replacement. A byte-order mark at the start of an input is dropped.
class Utf8Reader {
public:
    // `remembered`: how many of the latest output bytes can be traced back to
    // where their character began in the UTF-8 input (see inputOffsetOf).
    // With `linuxLines` the input is a Linux text: each LF that does not
    // follow a CR becomes CR LF, the line end of the text box (both output
    // bytes trace back to the LF).
    explicit Utf8Reader(std::size_t remembered, bool linuxLines = false);

    // The next byte starts a new input (a file): a byte-order mark there is dropped.
    void beginInput() { inputStart_ = inputPosition_; }

    // Converts the next piece; the result is valid until the next call.
    std::string_view convert(std::string_view piece);
    // The input ended: an unfinished character becomes "?".
    std::string_view finish();

    // The UTF-8 offset of the character that became output byte `position`;
    // valid for the latest `remembered` output bytes.
    std::uint64_t inputOffsetOf(std::uint64_t position) const;

    // How many "?" stand for input that could not be carried, and the UTF-8
    // offset of the first of them.
    std::uint64_t uncarriedCount() const { return uncarriedCount_; }
    std::uint64_t firstUncarried() const { return firstUncarried_; }

private:
    void decodeByte(unsigned char b, std::uint64_t at, char *&o);
    void putCodePoint(char32_t codePoint, char *&o);
    void putUncarried(std::uint64_t from, char *&o);
    void put(unsigned char byte, std::uint64_t from, char *&o);
    char *reserve(std::size_t size);

    // Output byte `out` came from input offset `in`, and so did the bytes
    // after it, one input byte each, up to the next break.
    struct Break {
        std::uint64_t out;
        std::uint64_t in;
    };
    std::deque<Break> breaks_;
    std::size_t remembered_;
    bool linuxLines_;
    unsigned char lastOut_ = 0;     // the latest output byte
    std::uint64_t nextInput_ = 0;   // where the next output byte comes from when no break comes first

    std::string buffer_;            // grows only, so it is not cleared for every piece
    std::uint64_t inputPosition_ = 0;
    std::uint64_t outputPosition_ = 0;
    std::uint64_t inputStart_ = 0;  // where the current input began
    std::uint64_t uncarriedCount_ = 0;
    std::uint64_t firstUncarried_ = 0;

    // The character being read: its bytes still missing, its value so far,
    // the range its next byte must fall in (this rules out overlong forms,
    // surrogates and values beyond U+10FFFF) and where it began.
    int missing_ = 0;
    char32_t codePoint_ = 0;
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
    std::uint64_t start_ = 0;
};

// The box's line ends back to a Linux text's, in pieces: each CR LF becomes
// LF (a lone CR or LF stays), and a text that is not empty ends with a LF,
// as the window saves a text in the form "UTF-8 (Linux)".
class LinuxLineWriter {
public:
    // The result is valid until the next call.
    std::string_view convert(std::string_view box);
    // The input ended: a CR held back, and the closing LF.
    std::string_view finish();

private:
    std::string buffer_;  // grows only
    bool heldReturn_ = false;
    bool any_ = false;
};

// Code page 1250 in, UTF-8 out; every byte has a character.
class Utf8Writer {
public:
    // The result is valid until the next call.
    std::string_view convert(std::string_view cp1250);

private:
    std::string buffer_;  // grows only
};

} // namespace zk::cli
