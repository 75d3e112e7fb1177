#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>

#include <vector>

// Relative luminance and contrast as WCAG measures them.
namespace contrast {
double luminance(const QColor &c);
double ratio(double luminanceA, double luminanceB);
inline double ratio(const QColor &a, const QColor &b) { return ratio(luminance(a), luminance(b)); }
} // namespace contrast

// The calm, even plates a window lays on its picture behind the texts that
// the picture alone does not carry: a rounded rectangle of one colour, the
// picture's own colour there made just dark or light enough for the text.
// The texts of one colour share one plate colour across the window, so the
// plates read as part of the window's design and not as patches.
namespace text_plates {

// A text drawn on the picture: the rectangle of its lines, in the window's
// coordinates, every colour it is drawn in (a link has two) and the height
// of its lines, which sizes the plate's margin and corners.
struct Text {
    QRect rect;
    QList<QColor> inks;
    int lineHeight = 0;
    friend bool operator==(const Text &, const Text &) = default;
};

struct Plate {
    QRectF rect;
    qreal radius = 0;
    QColor colour;
    friend bool operator==(const Plate &, const Plate &) = default;
};

// The contrast a text's colours keep against what lies behind them: the
// picture where it does, or else a plate.
inline constexpr double kComfortable = 4.5;

// The plates for `texts` on `picture` (drawn from the top-left corner at
// `scale` picture pixels to a window pixel, `fill` around it), in the order
// they are to be painted.
std::vector<Plate> platesFor(const QImage &picture, qreal scale, const QColor &fill, const std::vector<Text> &texts);

} // namespace text_plates
