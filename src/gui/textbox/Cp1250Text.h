#pragma once

#include "core/cp1250.h"

#include <QString>

#include <string>
#include <string_view>

// Qt text <-> the program's code page 1250 bytes ("?" for what the code page lacks).
inline std::string toBytes(const QString &text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) out += static_cast<char>(zk::cp1250::fromUnicodeOrQuestion(c.unicode()));
    return out;
}

inline QString fromBytes(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char b : bytes) out += QChar(char16_t(zk::cp1250::toUnicode(static_cast<unsigned char>(b))));
    return out;
}
