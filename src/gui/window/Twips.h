#pragma once

#include <QRect>

// The window's geometry is designed in twips (1/1440 inch; 15 twips are one
// pixel at 96 dots per inch). Positions are kept in twips so that the layout
// options move controls by exact amounts; pixels come from the screen's dpi.
class Twips {
public:
    explicit Twips(double dpi = 96.0) : m_dpi(dpi) {}
    int toPixels(int twips) const { return static_cast<int>(twips * m_dpi / 1440.0 + (twips >= 0 ? 0.5 : -0.5)); }
    QRect toPixels(const QRect &twips) const {
        return {toPixels(twips.x()), toPixels(twips.y()), toPixels(twips.width()), toPixels(twips.height())};
    }
    double dpi() const { return m_dpi; }

private:
    double m_dpi;
};
