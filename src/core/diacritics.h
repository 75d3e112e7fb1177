#pragma once
// Diacritics removal ("dĺžne a mäkčene"): the accented letters of Slovak and
// Czech become their plain base letters, capitals stay capitals. Exactly 40
// letters are converted:
//   žščřľďťňäŕŽŠČŘĽĎŤŇÄŔáéěíĺóôúůýÁÉĚÍĹÓÔÚŮÝ
//   zscrldtnarZSCRLDTNARaeeiloouuyAEEILOOUUY
// Every other byte, other accented letters of the code page included (ö, ü,
// ő, ű, ç, ł ...), stays as it is. Texts are code page 1250 bytes.

#include "core/text_edit.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// The plain letter of a byte, or the byte itself when it is not one of the 40.
unsigned char plainLetter(unsigned char byte) noexcept;

// A text of the same length with the 40 accented letters replaced
// (mnuDiak works on the whole text with it).
std::string OdstDiak(std::string_view str);

// mnuDiak2: converts the selected part [start, start + length) of text and
// keeps that same range selected. The range is cut to the text first.
// With nothing selected the window shows its message instead of calling this.
SelectionEdit OdstDiakInSelection(std::string_view text, std::size_t start, std::size_t length);

} // namespace zk
