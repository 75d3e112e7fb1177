#pragma once

#include <QColor>

#include <cstdint>

// The program writes colours as numbers laid out 0x00BBGGRR (red in the low byte).
inline QColor colorFromNumber(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}
inline std::uint32_t numberFromColor(const QColor &c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}
