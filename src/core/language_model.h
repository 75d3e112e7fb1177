#pragma once
// How much a text reads like Slovak: a letter-pair model of Slovak in code
// page 1250 (tools/langmodel makes its tables from Slovak program
// translations). Letters are counted without their case, which a model of
// its own judges (a capital after a small letter is rare); the Slovak letters
// with diacritics have their own places, the Czech ones count as their base
// letters, so Czech and, less well, English read as text too.
//
// A cost is -log2 of the text's probability, in eighths of a bit: the lower,
// the more the text reads like language. Slovak prose costs about 4 bits a
// character; noise costs 8 and more.

#include <cstdint>
#include <string_view>

namespace zk {

inline constexpr unsigned kCostUnitsPerBit = 8;

// The cost of `next` right after `previous` (a line feed stands for the start).
std::uint32_t pairCost(unsigned char previous, unsigned char next);

// The cost of a whole text, as if it followed a line end.
std::uint64_t textCost(std::string_view text);

} // namespace zk
