#pragma once
// UTF-8 <-> code page 1250 for text that comes and goes in pieces: a
// character cut by the end of a piece is finished with the next one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk::cli {

// UTF-8 in, code page 1250 out; a character the code page lacks, and every
// byte that is not part of a well-formed character, becomes "?".
class Utf8Reader {
public:
    // `remembered`: how many of the latest output bytes can be traced back to
    // where their character began in the UTF-8 input (see inputOffsetOf).
    explicit Utf8Reader(std::size_t remembered);

    // Converts the next piece; appends to out.
    void convert(std::string_view piece, std::string &out);
    // The input ended: an unfinished character becomes "?".
    void finish(std::string &out);

    // The UTF-8 offset of the character that became output byte `position`;
    // valid for the latest `remembered` output bytes.
    std::uint64_t inputOffsetOf(std::uint64_t position) const { return where_[position % where_.size()]; }

private:
    void put(std::string &out, unsigned char byte, std::uint64_t from);
    void putCodePoint(std::string &out, char32_t codePoint, std::uint64_t from);

    std::vector<std::uint64_t> where_;
    std::uint64_t inputPosition_ = 0;
    std::uint64_t outputPosition_ = 0;
    // The character being read: its bytes still missing, its value so far,
    // its smallest allowed value (no overlong forms) and where it began.
    int missing_ = 0;
    char32_t codePoint_ = 0;
    char32_t smallest_ = 0;
    std::uint64_t start_ = 0;
};

// Code page 1250 in, UTF-8 out.
void appendUtf8(std::string_view cp1250, std::string &out);

} // namespace zk::cli
