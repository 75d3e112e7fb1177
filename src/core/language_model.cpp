#include "core/language_model.h"

#include <array>
#include <cstddef>

namespace zk {
namespace {

#include "core/language_model_table.inc"

// Every pair of bytes with its whole cost, so that scoring a text costs one
// look-up a byte (128 KB, made once).
struct PairTable {
    std::array<std::uint16_t, 256 * 256> cost{};

    PairTable() {
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned b = 0; b < 256; ++b) {
                unsigned c = kPairCost[kByteClass[a]][kByteClass[b]];
                if (kByteCase[b] < 2) c += kCaseCost[kByteCase[a]][kByteCase[b]];
                c += kByteCost[b];
                cost[a * 256 + b] = static_cast<std::uint16_t>(c);
            }
    }
};

const PairTable &table() {
    static const PairTable pairs;
    return pairs;
}

} // namespace

std::uint32_t pairCost(unsigned char previous, unsigned char next) {
    return table().cost[static_cast<std::size_t>(previous) * 256 + next];
}

std::uint64_t textCost(std::string_view text) {
    const auto &cost = table().cost;
    std::uint64_t sum = 0;
    unsigned previous = '\n';
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        sum += cost[previous * 256 + b];
        previous = b;
    }
    return sum;
}

} // namespace zk
