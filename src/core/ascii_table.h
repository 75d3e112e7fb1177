#pragma once
// The text of the ASCII table window (ASCII, mnuAS): every code from 1 to 255
// with its character of code page 1250. Lines are separated by CR LF, with no
// CR LF after the last line:
//   --------------------------      (26 hyphens)
//         ASCII tabuľka             (six spaces first)
//   --------------------------
//   _________________               (17 underscores)
// then for each code n from 1 to 255:
//   Znak: "<the byte n>"
//   ASCII kód: <n in decimal>
//   _________________
// 769 lines in all. The control characters stand between the quotation marks
// as they are: code 10 is a lone LF and code 13 a lone CR there, never a CR LF
// pair, so the text holds exactly 768 CR LF pairs. Texts are code page 1250
// bytes.

#include <cstddef>
#include <string>

namespace zk {

inline constexpr std::size_t kAsciiTableLines = 769;

// The four header lines, without a line end after the last.
std::string asciiTableHeader();

// The body that the main window keeps in `asciiTable` for the run: for each
// code, CR LF and its three lines. It starts with the CR LF that ends the
// header's last line.
std::string buildAsciiTableBody();

// The whole text as the window shows it: header + body.
std::string asciiTableText();

} // namespace zk
