/*
 * Builds a 256-entry byte map once, from two parallel rows of letters, and applies it through
 * mapBytes to a whole text or to a selection. Each accented letter maps to the plain letter in the
 * same position, and every other byte maps to itself.
 */
#include "core/diacritics.h"

#include "core/cp1250.h"

#include <array>

namespace zk {
namespace {

// The two rows of the conversion, position by position (UTF-8 here, turned
// into code page bytes once).
constexpr std::string_view kAccented = "žščřľďťňäŕŽŠČŘĽĎŤŇÄŔáéěíĺóôúůýÁÉĚÍĹÓÔÚŮÝ";
// kPlain is ASCII, one byte per letter, while kAccented is UTF-8. The accented row is therefore
// converted to code page bytes before the positions are paired.
constexpr std::string_view kPlain = "zscrldtnarZSCRLDTNARaeeiloouuyAEEILOOUUY";

ByteMap buildTable() {
    ByteMap table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
    const std::string accented = cp1250::fromUtf8(kAccented);
    for (std::size_t k = 0; k < accented.size() && k < kPlain.size(); ++k)
        table[static_cast<unsigned char>(accented[k])] = static_cast<unsigned char>(kPlain[k]);
    return table;
}

const ByteMap &table() {
    // The table is built on the first call and then shared by every later call.
    static const ByteMap t = buildTable();
    return t;
}

} // namespace

unsigned char plainLetter(unsigned char byte) noexcept {
    return table()[byte];
}

std::string OdstDiak(std::string_view str) { return mapBytes(str, table()); }

SelectionEdit OdstDiakInSelection(std::string_view text, std::size_t start, std::size_t length) {
    return mapBytesInSelection(text, start, length, table());
}

} // namespace zk
