#include "core/diacritics.h"

#include "core/cp1250.h"

#include <array>

namespace zk {
namespace {

// The two rows of the conversion, position by position (UTF-8 here, turned
// into code page bytes once).
constexpr std::string_view kAccented = "žščřľďťňäŕŽŠČŘĽĎŤŇÄŔáéěíĺóôúůýÁÉĚÍĹÓÔÚŮÝ";
constexpr std::string_view kPlain = "zscrldtnarZSCRLDTNARaeeiloouuyAEEILOOUUY";

using ByteTable = std::array<unsigned char, 256>;

ByteTable buildTable() {
    ByteTable table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
    const std::string accented = cp1250::fromUtf8(kAccented);
    for (std::size_t k = 0; k < accented.size() && k < kPlain.size(); ++k)
        table[static_cast<unsigned char>(accented[k])] = static_cast<unsigned char>(kPlain[k]);
    return table;
}

const ByteTable &table() {
    static const ByteTable t = buildTable();
    return t;
}

void convert(char *first, char *last, const ByteTable &t) noexcept {
    for (; first != last; ++first) *first = static_cast<char>(t[static_cast<unsigned char>(*first)]);
}

} // namespace

unsigned char plainLetter(unsigned char byte) noexcept {
    return table()[byte];
}

std::string OdstDiak(std::string_view str) {
    std::string out(str);
    convert(out.data(), out.data() + out.size(), table());
    return out;
}

SelectionEdit OdstDiakInSelection(std::string_view text, std::size_t start, std::size_t length) {
    const TextRange r = clampRange(text.size(), start, length);
    SelectionEdit edit{std::string(text), r.start, r.length};
    char *first = edit.text.data() + r.start;
    convert(first, first + r.length, table());
    return edit;
}

} // namespace zk
