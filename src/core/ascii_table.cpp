/*
 * Builds the ASCII table text in code page 1250. The header ends without a line end, and every
 * body entry opens with CR LF, so joining the two puts CR LF only between lines.
 */
#include "core/ascii_table.h"

#include "core/cp1250.h"

#include <string_view>

namespace zk {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kRule = "--------------------------";
constexpr std::string_view kUnderline = "_________________";

} // namespace

std::string asciiTableHeader() {
    std::string out;
    out.append(kRule).append(kCrLf);
    out.append(cp1250::fromUtf8("      ASCII tabuľka")).append(kCrLf);
    out.append(kRule).append(kCrLf);
    out.append(kUnderline);
    return out;
}

std::string buildAsciiTableBody() {
    const std::string codeLabel = cp1250::fromUtf8("ASCII kód: ");
    std::string out;
    out.reserve(255 * 48);
    for (int n = 1; n <= 255; ++n) {
        out.append(kCrLf).append("Znak: \"");
        // Each entry shows the raw byte n, control characters included, so codes 10 and 13 stay
        // lone and never form a CR LF pair.
        out += static_cast<char>(n);
        out.append("\"").append(kCrLf);
        out.append(codeLabel).append(std::to_string(n)).append(kCrLf);
        out.append(kUnderline);
    }
    return out;
}

std::string asciiTableText() {
    return asciiTableHeader() + buildAsciiTableBody();
}

} // namespace zk
