// skingen: paints the nine skin pictures of Zakrutnik (Skin1.skn .. Skin9.skn).
//
// Every picture is a QOI image (lossless, and decoded much faster than PNG,
// so the program starts sooner; src/gui/appearance/QoiImage.cpp, shared with
// the program). The program draws it at natural size from the
// top-left corner of its windows, behind the controls; labels stand directly
// on it in the skin's label colour (black on skins 1, 3, 4, 6, 8 and 9, white
// on skins 2, 5 and 7). So each picture keeps one lightness throughout (light
// behind black text, dark behind white text) and stays especially calm along
// the top edge and around the status row of the main window. Texts in the
// skin's other colours (titles, links, the About window's captions) get a
// plate of their own from the window that draws them (src/gui/window/
// TextPlates.h), so the picture carries no marks for any one window: every
// window draws the same picture from its top-left corner.
//
// Usage:
//   skingen OUTDIR                  write OUTDIR/Skin1.skn .. Skin9.skn
//   skingen --preview DIR [SKINDIR] write previews of the pictures in SKINDIR
//                                   (or freshly painted ones) into DIR
//   skingen --check SKINDIR         load the pictures back and report contrast
//
// The output is deterministic: all randomness comes from fixed seeds.

#include "appearance/QoiImage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Size of every picture in pixels. Canvases, layers and the output use it, and the mocks crop from
// it: a 560x400 crop starting at (440, 360) ends exactly at the bottom-right corner (1000, 760).
constexpr int W = 1000;
constexpr int H = 760;
constexpr double Pi = 3.14159265358979323846;

// ---------------------------------------------------------------------------
// Colours

// Colour numbers of the program are 0xBBGGRR (red in the low byte).
QColor bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// Clamps the alpha to 0..1 because callers pass derived values such as a*1.15, a*0.55 or a
// randomly scaled alpha. The colour's RGB stays as given.
QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// c in 0..1, sRGB
double toLinear(double c) {
    // The sRGB decoding curve: a linear segment up to 0.04045, then the 2.4 power. toSrgb below is
    // its inverse.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// l in 0..1, linear
double toSrgb(double l) {
    // Clamps first, so the tone limits in finish can pass values slightly outside 0..1 and still
    // get a valid sRGB fraction.
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// sRGB 0..1 in, relative luminance out
double luminanceOf(double r, double g, double b) {
    // The weights sum to 1, so white gives luminance 1 and black gives 0. Adding white linearly
    // therefore raises luminance by the same amount, which finish relies on.
    return 0.2126 * toLinear(r) + 0.7152 * toLinear(g) + 0.0722 * toLinear(b);
}

// Reads the QColor channels as 0..1 fractions, the form luminanceOf expects.
double luminanceOf(QColor c) { return luminanceOf(c.redF(), c.greenF(), c.blueF()); }

// Puts the lighter luminance first, so argument order does not matter. The result runs from 1
// (equal) to 21 (white against black: 1.05 / 0.05).
double contrast(double y1, double y2) {
    if (y1 < y2)
        std::swap(y1, y2);
    return (y1 + 0.05) / (y2 + 0.05);
}

// ---------------------------------------------------------------------------
// The main window's label areas, in pixels at 96 dpi: the last-file line at
// the top and the progress bar with the status labels at the bottom. The
// second set is the same areas at twice the size, for screens that draw the
// picture pixel for pixel at a scale of 2.

double smoothstep(double e0, double e1, double x) {
    // Cubic ease from 0 at e0 to 1 at e1, flat at both ends; e0 must differ from e1. Example:
    // e0=0, e1=1, x=0.5 gives t=0.5 and 0.25*(3-1) = 0.5.
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Product of a horizontal and a vertical window: 1 inside [x0,x1]x[y0,y1], easing to 0 over the
// feather widths outside the box, never inside it. Example with the top label box (x1=470, feather
// 320; y1=20, feather 40): at (630, 40) each factor is 0.5, so the result is 0.25. From x=790 or
// y=60 on it is 0.
double inBox(double x, double y, double x0, double y0, double x1, double y1, double featherX, double featherY) {
    const double fx = smoothstep(x0 - featherX, x0, x) * (1 - smoothstep(x1, x1 + featherX, x));
    const double fy = smoothstep(y0 - featherY, y0, y) * (1 - smoothstep(y1, y1 + featherY, y));
    return fx * fy;
}

// 1 inside the main window's label areas at 96 dpi, fading out over a wide
// margin (widest to the right) so that no edge shows in the picture.
double labelArea(double x, double y) {
    // The first box covers the top line and the second the status row from y=314 to 356. Taking
    // the max rather than the sum keeps the value at most 1 where the feathers overlap. finish
    // turns this into how much fine decoration may show.
    return std::max(inBox(x, y, -100, -100, 470, 20, 320, 40), inBox(x, y, -100, 314, 470, 356, 320, 40));
}

// ---------------------------------------------------------------------------
// Painting surface: a smooth base computed in floating point, three
// decoration layers (soft: strongly blurred, mid: slightly blurred, fine:
// crisp) and the final tone limits.

struct Rgb {
    // sRGB fractions, nominally 0..1, used for the base before the layers are composed.
    double r = 0, g = 0, b = 0;
};

// One skin in progress: the float base, three layers and the random generator. A paint function
// fills it, and finish consumes it.
struct Canvas {
    // The seed fixes the whole random sequence. A paint function must therefore draw its random
    // numbers in the same order on every run; adding or moving a rand call changes the picture.
    // The layers start transparent in 16-bit premultiplied format, which blurLayer and finish read
    // directly as QRgba64.
    explicit Canvas(quint32 seed) : rng(seed) {
        // Row-major, one entry per pixel at index y*W + x.
        base.assign(size_t(W) * H, Rgb{});
        for (QImage *layer : {&soft, &mid, &fine}) {
            *layer = QImage(W, H, QImage::Format_RGBA64_Premultiplied);
            layer->fill(Qt::transparent);
        }
    }

    // Uniform in [lo, hi).
    double rand(double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); }
    // Inclusive on both ends: bounded(n) yields 0..n-1, so randInt(0, 2) gives 0, 1 or 2.
    int randInt(int lo, int hiInclusive) { return lo + int(rng.bounded(hiInclusive - lo + 1)); }

    std::vector<Rgb> base;
    QImage soft, mid, fine;
    // Skin functions may change this before finish runs. blurLayer rounds it to a whole radius.
    double softBlur = 14; // box radius, three passes
    // lround(1.5) is 2, so each mid pass averages 5 pixels.
    double midBlur = 1.5;
    QRandomGenerator rng;
};

// Base: a linear gradient through three colours along a direction, plus
// broad glows added on top.
struct Glow {
    // Centre and radius in picture pixels; strength is the blend weight at the centre, 0..1.
    double cx, cy, radius;
    QColor colour;
    double strength;
};

// Writes every base pixel from scratch, so it must run before anything reads cv.base. Each pixel
// is projected onto the from-to line, eased, and mixed from c0 to c1 over the first half and c1 to
// c2 over the second. Glows are then blended in list order, each over the result of the ones
// before.
void paintBase(Canvas &cv, QColor c0, QColor c1, QColor c2, QPointF from, QPointF to, const std::vector<Glow> &glows) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double len2 = dx * dx + dy * dy;
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Projection parameter: 0 at from and 1 at to, clamped so pixels beyond either end
            // take the end colour.
            double t = ((x - from.x()) * dx + (y - from.y()) * dy) / len2;
            t = std::clamp(t, 0.0, 1.0);
            // Half smoothstep, half linear, which softens the ends without flattening the middle.
            // Example: t=0.25 has smoothstep 0.15625, giving 0.078 + 0.125 = 0.203. t=0.5 stays
            // 0.5, so c1 sits exactly halfway along the projection.
            t = t * t * (3 - 2 * t) * 0.5 + t * 0.5; // gentle ease
            Rgb p;
            if (t < 0.5) {
                const double u = t * 2;
                p = {lerp(c0.redF(), c1.redF(), u), lerp(c0.greenF(), c1.greenF(), u), lerp(c0.blueF(), c1.blueF(), u)};
            } else {
                const double u = (t - 0.5) * 2;
                p = {lerp(c1.redF(), c2.redF(), u), lerp(c1.greenF(), c2.greenF(), u), lerp(c1.blueF(), c2.blueF(), u)};
            }
            for (const Glow &g : glows) {
                const double d = std::hypot(x - g.cx, y - g.cy) / g.radius;
                if (d >= 1)
                    continue;
                // The weight falls as (1-d²)² from strength at the centre to 0 at the radius; at
                // half the radius it is 0.5625 of strength. A strength of at most 1 keeps the mix
                // between the two colours.
                const double w = g.strength * (1 - d * d) * (1 - d * d);
                p.r = lerp(p.r, g.colour.redF(), w);
                p.g = lerp(p.g, g.colour.greenF(), w);
                p.b = lerp(p.b, g.colour.blueF(), w);
            }
            cv.base[size_t(y) * W + x] = p;
        }
    }
}

// Three passes of a box blur over a premultiplied 16-bit layer.
void blurLayer(QImage &img, double radius) {
    // A radius that rounds to 0 leaves the layer untouched.
    const int r = int(std::lround(radius));
    if (r <= 0)
        return;
    const int w = img.width(), h = img.height();
    // Works on the premultiplied values, so transparent pixels add no colour and shape edges fade
    // in colour and alpha together.
    std::vector<std::array<float, 4>> px(size_t(w) * h), tmp(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Reading scanlines as QRgba64 relies on the layer being in a 64-bit RGBA format, as
        // Canvas creates them.
        const QRgba64 *line = reinterpret_cast<const QRgba64 *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = {float(line[x].red()), float(line[x].green()), float(line[x].blue()),
                                     float(line[x].alpha())};
    }
    // One box pass along rows (horizontal) or columns, writing into tmp and then swapping, so px
    // always holds the latest result. A running sum over the 2r+1 window makes each line cost the
    // same whatever the radius. Samples beyond the ends repeat the edge pixel through the clamp in
    // at().
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> std::array<float, 4> & {
                const int k = std::clamp(i, 0, n - 1);
                return horizontal ? px[size_t(l) * w + k] : px[size_t(k) * w + l];
            };
            // Primes the sum with the window around position 0, indices -r..r, where the negative
            // ones clamp to index 0.
            std::array<double, 4> sum{0, 0, 0, 0};
            for (int i = -r; i <= r; ++i)
                for (int c = 0; c < 4; ++c)
                    sum[c] += at(i)[c];
            for (int i = 0; i < n; ++i) {
                auto &out = horizontal ? tmp[size_t(l) * w + i] : tmp[size_t(i) * w + l];
                for (int c = 0; c < 4; ++c)
                    out[c] = float(sum[c] / (2 * r + 1));
                // Slides the window one step: adds the sample entering at i+r+1 and drops the one
                // leaving at i-r, ready for position i+1. The last update after the final position
                // is never used.
                for (int c = 0; c < 4; ++c)
                    sum[c] += at(i + r + 1)[c] - at(i - r)[c];
            }
        }
        std::swap(px, tmp);
    };
    // Three horizontal and vertical box passes approximate a Gaussian blur. With r=14, each pass
    // averages 29 pixels.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < h; ++y) {
        QRgba64 *line = reinterpret_cast<QRgba64 *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto &p = px[size_t(y) * w + x];
            // Rounds back to 16 bits, clamped to 0..65535.
            auto q = [](float v) { return quint16(std::clamp(std::lround(v), 0L, 65535L)); };
            line[x] = QRgba64::fromRgba64(q(p[0]), q(p[1]), q(p[2]), q(p[3]));
        }
    }
}

// Ordered dither thresholds, so the smooth gradients do not band.
constexpr int Bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Composes base and layers, keeps every pixel within the lightness that suits
// the label colour, and returns the finished picture.
QImage finish(Canvas &cv, bool whiteLabels) {
    // Only soft and mid are blurred; fine stays crisp. This must follow all painting. Every
    // Painter in the skin functions lives in its own braces, so its QPainter has ended before the
    // layers are read here.
    blurLayer(cv.soft, cv.softBlur);
    blurLayer(cv.mid, cv.midBlur);

    // Three bytes per pixel in R, G, B order. This image goes to qoi::encode and to report.
    QImage out(W, H, QImage::Format_RGB888);
    for (int y = 0; y < H; ++y) {
        const QRgba64 *ls = reinterpret_cast<const QRgba64 *>(cv.soft.constScanLine(y));
        const QRgba64 *lm = reinterpret_cast<const QRgba64 *>(cv.mid.constScanLine(y));
        const QRgba64 *lf = reinterpret_cast<const QRgba64 *>(cv.fine.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < W; ++x) {
            // How much of the finer decoration may show here; the soft layer
            // is smooth enough to stay everywhere.
            const double calm = 1 - 0.6 * labelArea(x, y);
            // calm is 1 away from the labels and 0.4 inside the label areas. There the mid layer
            // shows at 40% and the fine layer at 16% (calm squared).
            Rgb p = cv.base[size_t(y) * W + x];
            // Premultiplied source-over with the layer's opacity scaled by k: both its alpha and
            // its premultiplied colour are multiplied by k. Soft, mid and fine are laid on in that
            // order, each over the result so far.
            auto over = [&](const QRgba64 &c, double k) {
                const double a = c.alpha() / 65535.0 * k;
                p.r = p.r * (1 - a) + c.red() / 65535.0 * k;
                p.g = p.g * (1 - a) + c.green() / 65535.0 * k;
                p.b = p.b * (1 - a) + c.blue() / 65535.0 * k;
            };
            over(ls[x], 1.0);
            over(lm[x], calm);
            over(lf[x], calm * calm);

            // Tone limits with a soft knee, in linear light so the hue is kept:
            // white labels need a dark picture (at least 6.6:1 at Y = 0.11),
            // black labels a light one (at least 11:1 at Y = 0.5).
            double lr = toLinear(std::clamp(p.r, 0.0, 1.0));
            double lg = toLinear(std::clamp(p.g, 0.0, 1.0));
            double lb = toLinear(std::clamp(p.b, 0.0, 1.0));
            // Luminance in linear light. The floor of 1e-6 keeps the divisions below finite on
            // black pixels.
            const double yv = std::max(1e-6, 0.2126 * lr + 0.7152 * lg + 0.0722 * lb);
            if (whiteLabels) {
                const double yMax = 0.11, k = 0.015;
                // Soft minimum of yv and yMax with a softplus knee of width k. Far below 0.11 the
                // target equals yv, far above it approaches 0.11, and it always lies slightly
                // below yv. Example: yv=0.11 gives 0.11 - 0.015*ln 2 ≈ 0.0996, and yv=0.05 gives ≈
                // 0.0497.
                const double target = yMax - k * std::log1p(std::exp((yMax - yv) / k));
                if (target < yv) {
                    // Scaling all three linear channels by one factor sets the luminance exactly
                    // to target and keeps the hue. For near-black pixels the knee can give a
                    // negative target, which clamps to 0.
                    const double f = std::max(0.0, target) / yv;
                    lr *= f;
                    lg *= f;
                    lb *= f;
                }
            } else {
                const double yMin = 0.50, k = 0.03;
                // Soft maximum of yv and 0.5 with a knee of 0.03. The target always exceeds both:
                // about 0.50004 for yv=0.3, and close to yv once yv is well above 0.5.
                const double target = yMin + k * std::log1p(std::exp((yv - yMin) / k));
                if (target > yv && yv < 1) {
                    // Mixing each channel toward white by t raises luminance by (1-yv)*t = target
                    // - yv, since white has luminance 1. Example: yv=0.3 with target ≈ 0.5 gives t
                    // ≈ 0.286. The yv < 1 test avoids dividing by zero on pure white.
                    const double t = std::min(1.0, (target - yv) / (1 - yv));
                    lr += (1 - lr) * t;
                    lg += (1 - lg) * t;
                    lb += (1 - lb) * t;
                }
            }
            // Dither offset in 8-bit steps, from -0.46875 to +0.46875. It is added before
            // rounding, so neighbouring pixels round differently across slow gradients.
            const double d = (Bayer4[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
            // Converts back to sRGB, scales to 0..255, adds the dither, then rounds and clamps
            // into a byte.
            auto q = [&](double l) { return uchar(std::clamp(std::lround(toSrgb(l) * 255 + d), 0L, 255L)); };
            o[3 * x] = q(lr);
            o[3 * x + 1] = q(lg);
            o[3 * x + 2] = q(lb);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Shapes

QPainter *beginOn(QImage &layer) {
    // Pen off, so shapes are plain fills unless a function sets a pen. The QPainter is deleted by
    // Painter, which ends painting on the layer.
    auto *p = new QPainter(&layer);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    return p;
}

// Scoped painter on one layer. Leaving its scope ends painting, which has to happen before finish
// blurs or reads that layer.
struct Painter {
    explicit Painter(QImage &layer) : p(beginOn(layer)) {}
    ~Painter() { delete p; }
    QPainter *operator->() { return p; }
    QPainter &operator*() { return *p; }
    QPainter *p;
};

void glow(QPainter &p, QPointF c, double r, QColor col, double a) {
    // Radial fade: full alpha a at the centre, 0.45a halfway out and 0 at radius r.
    QRadialGradient g(c, r);
    g.setColorAt(0, withAlpha(col, a));
    g.setColorAt(0.5, withAlpha(col, a * 0.45));
    g.setColorAt(1, withAlpha(col, 0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

QPointF cubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
    const double u = 1 - t;
    // Bernstein form of the cubic: t=0 gives p0, t=1 gives p3, and p1 and p2 only pull the curve.
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// A band that follows a cubic curve, thickest in its middle, shaded from
// colour a0 to a1 along its length.
void ribbon(QPainter &p, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double thick, QColor col, double a0, double a1,
            double twist = 0.0) {
    // 121 samples along the curve. The outline is a polygon through them, so fewer samples would
    // show corners on thick ribbons.
    const int n = 120;
    std::vector<QPointF> top, bottom;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF c = cubicAt(p0, p1, p2, p3, t);
        // Central difference for the tangent. At the ends one side clamps to 0 or 1, making the
        // step one-sided there.
        const QPointF d =
            cubicAt(p0, p1, p2, p3, std::min(1.0, t + 0.001)) - cubicAt(p0, p1, p2, p3, std::max(0.0, t - 0.001));
        const double len = std::hypot(d.x(), d.y());
        // The tangent turned by 90 degrees, used to offset the two edges. A zero-length tangent
        // falls back to pointing down.
        const QPointF nrm = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 1);
        // Width profile: 0.25*thick at both ends and thick at t=0.5. twist adds 1.5 periods of
        // ripple. Example with twist 0.3: ×1.3 at t=1/6 and ×0.7 at t=0.5.
        const double w = thick * (0.25 + 0.75 * std::sin(Pi * t)) * (1 + twist * std::sin(2 * Pi * t * 1.5));
        top.push_back(c + nrm * (w / 2));
        bottom.push_back(c - nrm * (w / 2));
    }
    QPainterPath path(top.front());
    for (size_t i = 1; i < top.size(); ++i)
        path.lineTo(top[i]);
    // The bottom edge goes in reverse, so the outline runs once around the band without crossing
    // itself.
    for (size_t i = bottom.size(); i-- > 0;)
        path.lineTo(bottom[i]);
    path.closeSubpath();
    // Alpha shades along the straight line from p0 to p3, not along the curve. The middle stop is
    // lifted 15% above the average of a0 and a1.
    QLinearGradient g(p0, p3);
    g.setColorAt(0, withAlpha(col, a0));
    g.setColorAt(0.5, withAlpha(col, (a0 + a1) * 0.5 * 1.15));
    g.setColorAt(1, withAlpha(col, a1));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

// A thin line along a cubic curve.
void strand(QPainter &p, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double width, QColor col, double a0,
            double a1) {
    // Stroked, not filled: the gradient is the pen's brush. The middle stop takes the larger end
    // alpha, so a strand never dips in the middle. The pen is reset afterwards because the other
    // shapes rely on NoPen.
    QPainterPath path(p0);
    path.cubicTo(p1, p2, p3);
    QLinearGradient g(p0, p3);
    g.setColorAt(0, withAlpha(col, a0));
    g.setColorAt(0.5, withAlpha(col, std::max(a0, a1)));
    g.setColorAt(1, withAlpha(col, a1));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
}

// A soft disc with a slightly stronger rim, like an out-of-focus light.
void bokehDisc(QPainter &p, QPointF c, double r, QColor col, double a) {
    // Alpha rises from 0.55a in the middle to a at 95% of the radius, then drops to 0 at the edge,
    // which gives the brighter rim.
    QRadialGradient g(c, r);
    g.setColorAt(0, withAlpha(col, a * 0.55));
    g.setColorAt(0.82, withAlpha(col, a * 0.8));
    g.setColorAt(0.95, withAlpha(col, a));
    g.setColorAt(1, withAlpha(col, 0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Weight that favours the right and lower part of the picture, where the
// main window's text box does not cover it on larger screens.
double sideWeight(double x, double y) { return std::clamp(0.25 + 0.75 * (x / W * 0.7 + y / H * 0.5), 0.0, 1.0); }

// Scatters count discs over the picture and up to 40 px beyond each edge. pow(u, 1.6) favours
// small discs: u=0.5 lands 0.33 of the way from rMin to rMax. sideWeight scales alpha by 0.45..1;
// it is 0.25 at the top-left and clamps to 1 near the bottom-right (0.25 + 0.75*1.2 at (W, H)).
// Colours are picked uniformly by index, so one listed twice is twice as likely; cols must not be
// empty.
void scatterBokeh(Canvas &cv, QPainter &p, int count, double rMin, double rMax, const std::vector<QColor> &cols,
                  double aMin, double aMax) {
    for (int i = 0; i < count; ++i) {
        const double x = cv.rand(-40, W + 40), y = cv.rand(-40, H + 40);
        const double r = rMin + (rMax - rMin) * std::pow(cv.rand(0, 1), 1.6);
        const double a = cv.rand(aMin, aMax) * (0.45 + 0.55 * sideWeight(x, y));
        bokehDisc(p, {x, y}, r, cols[size_t(cv.randInt(0, int(cols.size()) - 1))], a);
    }
}

QPainterPath leafPath(double len, double width) {
    // Closed lens along the +x axis from the stem at the origin to the tip at (len, 0). The two
    // edges bulge to either side by up to about width. leaf places it with translate and rotate.
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(QPointF(len * 0.25, -width), QPointF(len * 0.75, -width * 0.8), QPointF(len, 0));
    path.cubicTo(QPointF(len * 0.7, width * 0.8), QPointF(len * 0.3, width), QPointF(0, 0));
    return path;
}

void leaf(QPainter &p, QPointF at, double angle, double len, QColor fill, double a, QColor vein, double va) {
    // save and restore confine the translation and rotation to this leaf, so later shapes use the
    // layer's own coordinates.
    p.save();
    p.translate(at);
    p.rotate(angle);
    QLinearGradient g(QPointF(0, 0), QPointF(len, 0));
    g.setColorAt(0, withAlpha(fill, a * 0.7));
    g.setColorAt(1, withAlpha(fill, a));
    p.setBrush(g);
    // A leaf is 0.32 of its length wide on each side of the axis.
    p.drawPath(leafPath(len, len * 0.32));
    // The vein is at least 0.8 px wide and grows with the leaf (len/70, about 1.06 px for len 74).
    p.setPen(QPen(withAlpha(vein, va), std::max(0.8, len / 70)));
    p.drawLine(QPointF(len * 0.06, 0), QPointF(len * 0.92, 0));
    p.setPen(Qt::NoPen);
    p.restore();
}

void blossom(QPainter &p, QPointF at, double r, double angle, QColor petal, double a, QColor heart, double ha) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    // Five petals at 72° steps, each an ellipse centred 0.55r from the heart, so it reaches from
    // the centre out to r. The flower repeats every 72°, which is why callers pick the angle from
    // 0..72.
    for (int k = 0; k < 5; ++k) {
        p.save();
        p.rotate(k * 72);
        QRadialGradient g(QPointF(r * 0.55, 0), r * 0.55);
        g.setColorAt(0, withAlpha(petal, a));
        g.setColorAt(0.85, withAlpha(petal, a * 0.8));
        g.setColorAt(1, withAlpha(petal, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(r * 0.55, 0), r * 0.55, r * 0.36);
        p.restore();
    }
    p.setBrush(withAlpha(heart, ha));
    p.drawEllipse(QPointF(0, 0), r * 0.14, r * 0.14);
    p.restore();
}

QPolygonF hexagon(QPointF c, double r) {
    QPolygonF poly;
    for (int k = 0; k < 6; ++k) {
        // Vertices at 30° + k·60°, pointed at top and bottom. Such hexagons tile with column
        // spacing r√3, rows 1.5r apart and alternate rows shifted half a column, as paintGrey lays
        // them out.
        const double a = Pi / 6 + k * Pi / 3;
        poly << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return poly;
}

// ---------------------------------------------------------------------------
// The nine skins

struct Skin {
    // 1..9. It names the file Skin<n>.skn, and number-1 gives the cell in the preview sheets.
    int number;
    const char *name;
    // Also picks the tone limits: paintSkin treats exactly 0xFFFFFF as white labels and any other
    // value as dark labels.
    quint32 labelText;   // label colour on the picture
    quint32 textBox;     // text box background
    quint32 textBoxText; // text box text
    quint32 title;       // large titles of the small windows
    quint32 button;      // push buttons
    quint32 highlight;   // the About window's field captions
    quint32 link;        // the About window's links
    quint32 linkHover;   // a link under the mouse
    // Seeds this skin's Canvas, so each picture is repeatable and independent of the others.
    quint32 seed;
    // Fills base and layers. Blurring, composing and tone limits are left to finish.
    void (*paint)(Canvas &);
};

// 1: green. A fresh meadow: light green, soft hills, scattered leaves.
void paintGreen(Canvas &cv) {
    // Light base from the top-left to the bottom-right, with a pale glow at the upper right. The
    // soft layer adds broad hills along the bottom and a white band across the top right.
    paintBase(cv, QColor(240, 253, 234), QColor(218, 246, 210), QColor(192, 234, 186), {0, 0}, {W, H},
              {{860, 60, 520, QColor(255, 255, 238), 0.55}, {120, 700, 420, QColor(206, 244, 170), 0.35}});
    {
        Painter p(cv.soft);
        const QColor g1(0, 192, 0), g2(70, 170, 40), g3(150, 220, 90);
        ribbon(*p, {-80, 700}, {250, 520}, {600, 720}, {1080, 430}, 260, g3, 0.20, 0.28);
        ribbon(*p, {-80, 770}, {300, 600}, {700, 790}, {1080, 560}, 200, g1, 0.10, 0.16);
        ribbon(*p, {200, 820}, {520, 640}, {800, 700}, {1080, 660}, 160, g2, 0.08, 0.14);
        ribbon(*p, {420, -40}, {650, 120}, {820, 40}, {1060, 180}, 150, QColor(255, 255, 255), 0.30, 0.45);
    }
    {
        Painter p(cv.mid);
        const QColor leafCols[] = {QColor(60, 170, 60), QColor(0, 160, 40), QColor(120, 200, 80)};
        // 46 tries, each kept with probability sideWeight, so leaves gather toward the lower right
        // and grow there (size factor 0.6+0.5w, up to 1.1). A skipped try still consumes its
        // position and acceptance numbers.
        for (int i = 0; i < 46; ++i) {
            const double x = cv.rand(-20, W + 20), y = cv.rand(-20, H + 20);
            const double w = sideWeight(x, y);
            if (cv.rand(0, 1) > w)
                continue;
            const double len = cv.rand(26, 74) * (0.6 + 0.5 * w);
            leaf(*p, {x, y}, cv.rand(-180, 180), len, leafCols[cv.randInt(0, 2)], cv.rand(0.07, 0.16),
                 QColor(255, 255, 240), 0.22);
        }
        for (int i = 0; i < 26; ++i)
            bokehDisc(*p, {cv.rand(0, W), cv.rand(0, H)}, cv.rand(6, 26), QColor(255, 255, 245), cv.rand(0.18, 0.40));
    }
    {
        Painter p(cv.fine);
        // Staggered dot grid every 16 px, with odd rows shifted by 8. Alpha grows toward the upper
        // right: x/W + 0.35(H-y)/H is 1.35 at (W, 0), giving the full 0.40, and 0 at (0, H). Dots
        // under 0.01 are not drawn.
        for (int y = 7; y < H; y += 16)
            for (int x = 7 + ((y / 16) % 2) * 8; x < W; x += 16) {
                const double a = 0.40 * smoothstep(0.35, 1.0, double(x) / W + (H - y) * 0.35 / H);
                if (a > 0.01) {
                    p->setBrush(withAlpha(QColor(255, 255, 255), a));
                    p->drawEllipse(QPointF(x, y), 1.3, 1.3);
                }
            }
    }
}

// 2: dark. A night sky: deep slate blue, lavender aurora, faint stars.
void paintDark(Canvas &cv) {
    // Slate at the top-left to near-black along the direction toward (0.7W, H). The glows lighten
    // the upper right and warm the lower left.
    paintBase(cv, QColor(50, 54, 82), QColor(30, 32, 52), QColor(14, 14, 24), {0, 0}, {W * 0.7, H},
              {{880, 120, 560, QColor(56, 52, 96), 0.55}, {80, 760, 380, QColor(60, 40, 40), 0.35}});
    // A wider soft blur than the default 14, which spreads the aurora ribbons further.
    cv.softBlur = 16;
    {
        Painter p(cv.soft);
        const QColor lav(192, 192, 255), blue(128, 128, 255), peach(255, 224, 192);
        ribbon(*p, {260, 200}, {480, -20}, {700, 260}, {1080, 40}, 190, blue, 0.06, 0.26, 0.3);
        ribbon(*p, {330, 300}, {560, 100}, {780, 330}, {1080, 150}, 120, lav, 0.04, 0.17, 0.4);
        ribbon(*p, {480, 420}, {680, 260}, {860, 470}, {1080, 300}, 90, blue, 0.02, 0.12, 0.2);
        glow(*p, {120, 720}, 320, blue, 0.07);
        glow(*p, {60, 760}, 160, peach, 0.03);
        glow(*p, {900, 80}, 260, lav, 0.10);
    }
    {
        Painter p(cv.mid);
        scatterBokeh(cv, *p, 30, 10, 48, {QColor(192, 192, 255), QColor(128, 128, 255), QColor(170, 190, 255)}, 0.03,
                     0.10);
        // Four strands 46 px apart, each fading in from 0 at its start to 0.22, 0.18, 0.14 and
        // 0.10.
        for (int i = 0; i < 4; ++i) {
            const double y0 = 360 + i * 46;
            strand(*p, {-20, y0 + 200}, {300, y0 - 40}, {640, y0 + 260}, {1040, y0 - 60}, 1.2, QColor(192, 192, 255),
                   0.0, 0.22 - i * 0.04);
        }
    }
    {
        Painter p(cv.fine);
        // 340 stars, about 4% of them larger (big > 0.96). Each is a radial glow twice its radius
        // across. sideWeight dims them toward the top-left, and they fade by up to half toward the
        // bottom.
        for (int i = 0; i < 340; ++i) {
            const double x = cv.rand(0, W), y = cv.rand(0, H);
            const double big = cv.rand(0, 1);
            const double r = big > 0.96 ? cv.rand(1.2, 1.8) : cv.rand(0.45, 1.0);
            const double a = cv.rand(0.18, 0.65) * (0.5 + 0.5 * sideWeight(x, y)) * (1 - 0.5 * y / H);
            QRadialGradient g(QPointF(x, y), r * 2);
            g.setColorAt(0, withAlpha(QColor(255, 255, 255), a));
            g.setColorAt(0.5, withAlpha(QColor(225, 225, 255), a * 0.5));
            g.setColorAt(1, withAlpha(QColor(200, 200, 255), 0));
            p->setBrush(g);
            p->drawEllipse(QPointF(x, y), r * 2, r * 2);
        }
    }
}

// 3: red. Rose silk: pale red with flowing satin folds and soft lights.
void paintRed(Canvas &cv) {
    paintBase(cv, QColor(255, 236, 232), QColor(252, 214, 208), QColor(240, 184, 178), {0, 0}, {W, H},
              {{140, 80, 480, QColor(255, 248, 246), 0.55}, {920, 700, 420, QColor(236, 160, 160), 0.30}});
    {
        Painter p(cv.soft);
        const QColor red(255, 0, 0), dark(192, 0, 0), white(255, 255, 255);
        // Broad red and dark folds with a narrower white highlight between them. The twist values
        // make their widths ripple.
        ribbon(*p, {-60, 640}, {260, 360}, {560, 760}, {1080, 260}, 240, red, 0.05, 0.14, 0.3);
        ribbon(*p, {-60, 560}, {300, 300}, {600, 620}, {1080, 160}, 110, white, 0.35, 0.45, 0.2);
        ribbon(*p, {100, 800}, {420, 520}, {700, 860}, {1080, 420}, 180, dark, 0.04, 0.12, 0.3);
        ribbon(*p, {380, -40}, {600, 140}, {800, 20}, {1080, 120}, 130, red, 0.03, 0.10);
    }
    {
        Painter p(cv.mid);
        scatterBokeh(cv, *p, 34, 8, 40, {QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 90, 90)}, 0.10,
                     0.30);
        // Five parallel white strands 14 px apart, following the highlight ribbon.
        for (int i = 0; i < 5; ++i) {
            const double o = i * 14;
            strand(*p, {-40, 600 + o}, {280, 330 + o}, {580, 700 + o}, {1060, 220 + o}, 1.1, QColor(255, 255, 255),
                   0.05, 0.45);
        }
    }
    {
        Painter p(cv.fine);
        // Hairlines at 45°, one every 10 px, each running from (k, H) to (k+H, 0); starting k at
        // -H covers the whole picture. The gradient brush fades them in from (300, 0) toward the
        // bottom-right.
        QLinearGradient fade(QPointF(300, 0), QPointF(W, H));
        fade.setColorAt(0, withAlpha(QColor(255, 255, 255), 0.0));
        fade.setColorAt(1, withAlpha(QColor(255, 255, 255), 0.22));
        p->setPen(QPen(QBrush(fade), 1.0));
        for (int k = -H; k < W; k += 10)
            p->drawLine(QPointF(k, H), QPointF(k + H, 0));
    }
}

// 4: yellow. Sunshine: warm pale yellow with rays from the upper right.
void paintYellow(Canvas &cv) {
    paintBase(cv, QColor(255, 253, 226), QColor(254, 244, 190), QColor(244, 226, 140), {0, 0}, {W, H},
              {{980, 0, 620, QColor(255, 255, 240), 0.70}, {160, 740, 380, QColor(236, 226, 150), 0.30}});
    // A sharper soft blur than the default, so the sun rays keep their edges.
    cv.softBlur = 10;
    {
        Painter p(cv.soft);
        const QPointF sun(1010, -30);
        // Sixteen wedges fan from a sun just outside the upper-right corner, over the quarter turn
        // from straight down (π/2) to straight left (π), with y pointing down. Each wedge fills
        // 0.55 of its 1/16 slice, leaving gaps. Odd wedges are white at 0.30, even ones gold at
        // 0.12, and both fade out by 1250 px.
        for (int k = 0; k < 16; ++k) {
            const double a0 = Pi * 0.5 + k * (Pi * 0.5 / 16) + 0.02;
            const double a1 = a0 + Pi * 0.5 / 16 * 0.55;
            QPainterPath wedge(sun);
            // 1500 px from the sun reaches past every corner of the picture.
            wedge.lineTo(sun + 1500 * QPointF(std::cos(a0), std::sin(a0)));
            wedge.lineTo(sun + 1500 * QPointF(std::cos(a1), std::sin(a1)));
            wedge.closeSubpath();
            QRadialGradient g(sun, 1250);
            const QColor c = (k % 2) ? QColor(255, 255, 255) : QColor(255, 214, 90);
            const double a = (k % 2) ? 0.30 : 0.12;
            g.setColorAt(0, withAlpha(c, a));
            g.setColorAt(0.6, withAlpha(c, a * 0.5));
            g.setColorAt(1, withAlpha(c, 0));
            p->setBrush(g);
            p->drawPath(wedge);
        }
        const QColor olive(192, 192, 0), gold(255, 200, 60);
        ribbon(*p, {-60, 780}, {260, 560}, {640, 800}, {1080, 540}, 220, olive, 0.10, 0.18);
        ribbon(*p, {-60, 700}, {320, 520}, {620, 700}, {1080, 480}, 90, gold, 0.08, 0.16);
        glow(*p, {970, 20}, 240, QColor(255, 255, 255), 0.55);
    }
    {
        Painter p(cv.mid);
        scatterBokeh(cv, *p, 30, 8, 44, {QColor(255, 255, 255), QColor(255, 255, 220), QColor(255, 210, 80)}, 0.10,
                     0.34);
    }
    {
        Painter p(cv.fine);
        // Dots every 18 px, staggered by 9, stronger toward the lower left: y/H + 0.2(W-x)/W is
        // 1.2 at (0, H), giving the full 0.10.
        for (int y = 8; y < H; y += 18)
            for (int x = 8 + ((y / 18) % 2) * 9; x < W; x += 18) {
                const double a = 0.10 * smoothstep(0.45, 1.1, double(y) / H + double(W - x) / W * 0.2);
                if (a > 0.005) {
                    p->setBrush(withAlpha(QColor(150, 140, 0), a));
                    p->drawEllipse(QPointF(x, y), 1.2, 1.2);
                }
            }
    }
}

// 5: violet. Deep plum with lilac veils and glowing lights.
void paintViolet(Canvas &cv) {
    // Dark at both ends and lighter in the middle, running from the bottom-left to the top-right.
    paintBase(cv, QColor(34, 14, 58), QColor(54, 26, 88), QColor(28, 10, 50), {0, H}, {W, 0},
              {{820, 140, 520, QColor(92, 46, 140), 0.55}, {100, 120, 360, QColor(44, 24, 86), 0.35}});
    cv.softBlur = 16;
    {
        Painter p(cv.soft);
        const QColor lilac(255, 192, 255), lav(192, 192, 255), deep(0, 0, 192);
        ribbon(*p, {-60, 520}, {260, 300}, {600, 640}, {1080, 260}, 220, lilac, 0.04, 0.13, 0.3);
        ribbon(*p, {-60, 640}, {320, 420}, {640, 760}, {1080, 420}, 150, lav, 0.03, 0.11, 0.3);
        ribbon(*p, {200, 820}, {480, 560}, {800, 880}, {1080, 600}, 200, deep, 0.12, 0.22);
        glow(*p, {860, 180}, 280, lilac, 0.10);
    }
    {
        Painter p(cv.mid);
        scatterBokeh(cv, *p, 36, 10, 50, {QColor(255, 192, 255), QColor(192, 192, 255), QColor(230, 160, 255)}, 0.04,
                     0.13);
        for (int i = 0; i < 4; ++i) {
            const double o = i * 18;
            strand(*p, {-40, 560 + o}, {260, 330 + o}, {620, 690 + o}, {1060, 300 + o}, 1.2, QColor(255, 200, 255),
                   0.02, 0.26 - i * 0.04);
        }
    }
    {
        Painter p(cv.fine);
        // 90 small sparkles whose alpha sideWeight scales from a quarter at the top-left up to
        // full.
        for (int i = 0; i < 90; ++i) {
            const double x = cv.rand(0, W), y = cv.rand(0, H);
            const double r = cv.rand(0.6, 1.4);
            const double a = cv.rand(0.15, 0.5) * sideWeight(x, y);
            QRadialGradient g(QPointF(x, y), r * 2.2);
            g.setColorAt(0, withAlpha(QColor(255, 235, 255), a));
            g.setColorAt(1, withAlpha(QColor(255, 192, 255), 0));
            p->setBrush(g);
            p->drawEllipse(QPointF(x, y), r * 2.2, r * 2.2);
        }
    }
}

// 6: blue. Calm water: light sky blue, waves and ripples.
void paintBlue(Canvas &cv) {
    paintBase(cv, QColor(234, 244, 255), QColor(212, 228, 253), QColor(176, 204, 246), {0, 0}, {W * 0.6, H},
              {{180, 40, 460, QColor(248, 252, 255), 0.55}, {900, 720, 420, QColor(160, 180, 240), 0.35}});
    {
        Painter p(cv.soft);
        const QColor blue(128, 128, 255), deep(0, 0, 192), white(255, 255, 255);
        ribbon(*p, {-60, 600}, {300, 480}, {640, 700}, {1080, 520}, 200, blue, 0.08, 0.16, 0.2);
        ribbon(*p, {-60, 540}, {300, 420}, {640, 620}, {1080, 450}, 70, white, 0.40, 0.55);
        ribbon(*p, {-60, 760}, {340, 600}, {700, 820}, {1080, 640}, 180, deep, 0.05, 0.10, 0.2);
        ribbon(*p, {400, -30}, {620, 80}, {820, 0}, {1080, 100}, 120, blue, 0.04, 0.10);
    }
    {
        Painter p(cv.mid);
        scatterBokeh(cv, *p, 22, 6, 30, {QColor(255, 255, 255), QColor(240, 248, 255)}, 0.14, 0.38);
        for (int i = 0; i < 5; ++i) {
            const double o = i * 22;
            strand(*p, {-40, 470 + o}, {300, 380 + o}, {640, 580 + o}, {1060, 420 + o}, 1.3, QColor(255, 255, 255),
                   0.10, 0.55);
        }
    }
    {
        Painter p(cv.fine);
        p->setBrush(Qt::NoBrush);
        // Three ripple centres, each with nine flattened 3:1 ellipses spaced 26 px times the
        // centre's size. Alpha falls from 0.342 for k=1 to 0.038 for k=9. Each white ring gets a
        // faint dark-blue twin 2 px lower.
        const QPointF centres[] = {{800, 250}, {560, 120}, {930, 560}};
        const double sizes[] = {1.0, 0.6, 0.75};
        for (int c = 0; c < 3; ++c)
            for (int k = 1; k <= 9; ++k) {
                const double r = k * 26.0 * sizes[c];
                const double a = 0.38 * (1 - k / 10.0);
                p->setPen(QPen(withAlpha(QColor(255, 255, 255), a), 1.4));
                p->drawEllipse(centres[c], r * 1.8, r * 0.6);
                p->setPen(QPen(withAlpha(QColor(0, 0, 192), a * 0.22), 1.0));
                p->drawEllipse(centres[c] + QPointF(0, 2), r * 1.8, r * 0.6);
            }
    }
}

// 7: orange. Amber dusk: burnt orange to deep brown with warm glowing veils.
void paintOrange(Canvas &cv) {
    // Dark brown at the bottom-left rising to burnt orange at the top-right. A dark glow deepens
    // the lower left.
    paintBase(cv, QColor(80, 26, 4), QColor(126, 46, 6), QColor(158, 60, 8), {0, H}, {W, 0},
              {{900, 80, 520, QColor(172, 70, 10), 0.45}, {120, 700, 380, QColor(56, 16, 4), 0.45}});
    cv.softBlur = 16;
    {
        Painter p(cv.soft);
        const QColor light(255, 192, 128), pale(255, 224, 192), burnt(192, 64, 0), dark(40, 10, 0);
        ribbon(*p, {-60, 560}, {280, 320}, {620, 660}, {1080, 280}, 220, light, 0.04, 0.12, 0.3);
        ribbon(*p, {-60, 640}, {320, 420}, {660, 740}, {1080, 400}, 120, pale, 0.02, 0.08, 0.3);
        ribbon(*p, {140, 820}, {460, 580}, {780, 880}, {1080, 620}, 220, dark, 0.30, 0.45);
        ribbon(*p, {420, -40}, {640, 120}, {820, 20}, {1080, 140}, 140, burnt, 0.15, 0.25);
    }
    {
        Painter p(cv.mid);
        scatterBokeh(cv, *p, 34, 10, 46, {QColor(255, 192, 128), QColor(255, 224, 192), QColor(255, 160, 60)}, 0.04,
                     0.12);
        for (int i = 0; i < 4; ++i) {
            const double o = i * 16;
            strand(*p, {-40, 600 + o}, {280, 360 + o}, {640, 700 + o}, {1060, 320 + o}, 1.2, QColor(255, 210, 150),
                   0.02, 0.24 - i * 0.04);
        }
    }
    {
        Painter p(cv.fine);
        // Lines every 9 px running down-right from (k, 0) to (k+H, H). The black gradient is clear
        // at the bottom-left and reaches 0.16 at the top-right.
        QLinearGradient fade(QPointF(0, H), QPointF(W, 0));
        fade.setColorAt(0, withAlpha(QColor(0, 0, 0), 0.0));
        fade.setColorAt(1, withAlpha(QColor(0, 0, 0), 0.16));
        p->setPen(QPen(QBrush(fade), 1.0));
        for (int k = -H; k < W; k += 9)
            p->drawLine(QPointF(k, 0), QPointF(k + H, H));
    }
}

// 8: grey. Brushed silver with a faint honeycomb.
void paintGrey(Canvas &cv) {
    paintBase(cv, QColor(247, 247, 249), QColor(228, 229, 232), QColor(198, 200, 206), {0, 0}, {W, H},
              {{860, 120, 480, QColor(255, 255, 255), 0.50}, {160, 700, 360, QColor(200, 204, 214), 0.35}});
    // The widest soft blur of all the skins, which turns the diagonal bands into broad sheens.
    cv.softBlur = 20;
    {
        Painter p(cv.soft);
        // Broad diagonal sheens.
        for (int k = 0; k < 4; ++k) {
            // Four parallelogram bands, 70+20k px wide, with tops at x = 180, 410, 640 and 870,
            // leaning 400 px left at the bottom. Each is 0.04 fainter than the one before.
            const double x0 = 180 + k * 230;
            QPainterPath band;
            band.moveTo(x0, -20);
            band.lineTo(x0 + 70 + k * 20, -20);
            band.lineTo(x0 - 330 + k * 20, H + 20);
            band.lineTo(x0 - 400, H + 20);
            band.closeSubpath();
            p->setBrush(withAlpha(QColor(255, 255, 255), 0.30 - k * 0.04));
            p->drawPath(band);
        }
        ribbon(*p, {-60, 720}, {300, 560}, {660, 780}, {1080, 560}, 200, QColor(128, 128, 128), 0.06, 0.12);
    }
    {
        Painter p(cv.mid);
        // Pointy-top honeycomb with r=30: columns 30√3 ≈ 51.96 px apart, rows 45 px apart, odd
        // rows shifted half a column. Starting at -1 fills the edges with partial cells.
        const double r = 30, dx = r * std::sqrt(3.0), dy = r * 1.5;
        for (int row = -1; row * dy < H + r; ++row)
            for (int col = -1; col * dx < W + r; ++col) {
                const QPointF c(col * dx + ((row & 1) ? dx / 2 : 0), row * dy);
                const double w = smoothstep(0.35, 1.0, c.x() / W * 0.75 + c.y() / H * 0.45);
                // A number is drawn for every cell, also where w is 0, so the sequence does not
                // depend on the weights. At w=1 a cell is filled white 12% of the time and grey
                // 8%.
                const double pick = cv.rand(0, 1);
                if (pick < 0.12 * w) {
                    p->setBrush(withAlpha(QColor(255, 255, 255), 0.55 * w));
                    p->drawPolygon(hexagon(c, r - 2.5));
                } else if (pick < 0.20 * w) {
                    p->setBrush(withAlpha(QColor(128, 128, 140), 0.10 * w));
                    p->drawPolygon(hexagon(c, r - 2.5));
                }
            }
    }
    {
        Painter p(cv.fine);
        const double r = 30, dx = r * std::sqrt(3.0), dy = r * 1.5;
        p->setBrush(Qt::NoBrush);
        for (int row = -1; row * dy < H + r; ++row)
            for (int col = -1; col * dx < W + r; ++col) {
                const QPointF c(col * dx + ((row & 1) ? dx / 2 : 0), row * dy);
                // Outlines start at a lower threshold (0.25) than the fills, so the comb appears
                // before the filled cells. No random number is drawn here.
                const double w = smoothstep(0.25, 1.0, c.x() / W * 0.75 + c.y() / H * 0.45);
                if (w < 0.01)
                    continue;
                p->setPen(QPen(withAlpha(QColor(255, 255, 255), 0.70 * w), 1.4));
                // A white outline offset by (0.6, 0.8) under a grey one at the cell centre gives
                // each cell an embossed edge.
                p->drawPolygon(hexagon(c + QPointF(0.6, 0.8), r - 1));
                p->setPen(QPen(withAlpha(QColor(110, 112, 120), 0.22 * w), 1.0));
                p->drawPolygon(hexagon(c, r - 1));
            }
    }
}

// 9: pink. Blossom: pale pink with light petals and soft curls.
void paintPink(Canvas &cv) {
    paintBase(cv, QColor(255, 238, 251), QColor(252, 220, 244), QColor(242, 192, 232), {0, 0}, {W, H},
              {{140, 60, 460, QColor(255, 250, 254), 0.55}, {900, 680, 420, QColor(236, 176, 226), 0.30}});
    {
        Painter p(cv.soft);
        const QColor magenta(255, 0, 255), purple(192, 0, 192), peach(255, 224, 192), white(255, 255, 255);
        ribbon(*p, {-60, 620}, {280, 400}, {600, 760}, {1080, 360}, 230, magenta, 0.04, 0.10, 0.3);
        ribbon(*p, {-60, 560}, {320, 360}, {600, 640}, {1080, 280}, 90, white, 0.35, 0.50);
        ribbon(*p, {160, 820}, {460, 600}, {760, 860}, {1080, 600}, 200, purple, 0.03, 0.08);
        glow(*p, {880, 120}, 260, peach, 0.35);
    }
    {
        Painter p(cv.mid);
        // 34 tries, each kept with probability sideWeight. 60% of kept blossoms are strong white
        // ones and the rest faint pink.
        for (int i = 0; i < 34; ++i) {
            const double x = cv.rand(-20, W + 20), y = cv.rand(-20, H + 20);
            const double w = sideWeight(x, y);
            if (cv.rand(0, 1) > w)
                continue;
            const double r = cv.rand(14, 44) * (0.6 + 0.5 * w);
            if (cv.rand(0, 1) < 0.6)
                blossom(*p, {x, y}, r, cv.rand(0, 72), QColor(255, 255, 255), cv.rand(0.30, 0.55),
                        QColor(255, 150, 220), 0.45);
            else
                blossom(*p, {x, y}, r, cv.rand(0, 72), QColor(255, 120, 235), cv.rand(0.07, 0.14),
                        QColor(255, 255, 255), 0.5);
        }
        scatterBokeh(cv, *p, 18, 5, 22, {QColor(255, 255, 255)}, 0.18, 0.40);
    }
    {
        Painter p(cv.fine);
        for (int y = 7; y < H; y += 16)
            for (int x = 7 + ((y / 16) % 2) * 8; x < W; x += 16) {
                // Dots every 16 px, stronger to the right and lower down: x/W*0.8 + y/H*0.4
                // reaches 1.2 at (W, H), giving the full 0.45.
                const double a = 0.45 * smoothstep(0.3, 1.0, double(x) / W * 0.8 + double(y) / H * 0.4);
                if (a > 0.01) {
                    p->setBrush(withAlpha(QColor(255, 255, 255), a));
                    p->drawEllipse(QPointF(x, y), 1.2, 1.2);
                }
            }
    }
}

// Colours are 0xBBGGRR as read by bgr, so 0x0000FF is pure red. Numbers run 1..9 in order, which
// writePreviews relies on to place each mock in its 3x3 sheets.
const Skin Skins[9] = {
    {1, "zelený", 0x000000, 0xC0FFC0, 0x000000, 0x00C000, 0x00FF00, 0x0000FF, 0xC0FFC0, 0xFFFFC0, 0x5a1e01, paintGreen},
    {2, "tmavý", 0xFFFFFF, 0xC0C0C0, 0x000000, 0xFFC0C0, 0xC0C0C0, 0x0000FF, 0xFFC0C0, 0xC0E0FF, 0x5a1e02, paintDark},
    {3, "červený", 0x000000, 0xC0C0FF, 0x000000, 0x0000C0, 0x0000FF, 0xC0C0FF, 0xFFFFC0, 0xC0FFFF, 0x5a1e03, paintRed},
    {4, "žltý", 0x000000, 0x00C0C0, 0xFFFFFF, 0x00C0C0, 0xC0FFFF, 0xFF0000, 0xC0C000, 0xFFC0C0, 0x5a1e04, paintYellow},
    {5, "fialový", 0xFFFFFF, 0xFFC0C0, 0x000000, 0xC00000, 0xFFC0C0, 0xFFFFC0, 0xFFC0FF, 0xC0E0FF, 0x5a1e05,
     paintViolet},
    {6, "modrý", 0x000000, 0xFF8080, 0xFFFFFF, 0xC00000, 0xFF8080, 0x0000FF, 0xC00000, 0xFFFF00, 0x5a1e06, paintBlue},
    {7, "oranžový", 0xFFFFFF, 0xC0E0FF, 0x000000, 0x0040C0, 0x80C0FF, 0xC0E0FF, 0xC0FFFF, 0xFFFFC0, 0x5a1e07,
     paintOrange},
    {8, "sivý", 0x000000, 0xE0E0E0, 0x000000, 0x808080, 0xC0C0C0, 0x00FF00, 0xC00000, 0xFFFF00, 0x5a1e08, paintGrey},
    {9, "ružový", 0x000000, 0xFFC0FF, 0x000000, 0xC000C0, 0xFF00FF, 0xFFFFFF, 0xC0E0FF, 0xC0FFFF, 0x5a1e09, paintPink},
};

// A fresh canvas per call, so painting a skin twice gives identical pixels and skins do not affect
// one another.
QImage paintSkin(const Skin &s) {
    Canvas cv(s.seed);
    s.paint(cv);
    return finish(cv, s.labelText == 0xFFFFFF);
}

// For example, directory "out" and n=3 give out/Skin3.skn.
QString skinFile(const QString &dir, int n) { return QDir(dir).filePath(QStringLiteral("Skin%1.skn").arg(n)); }

// A skin picture written by this tool (QOI), or any picture Qt reads.
QImage loadPicture(const QString &file, QString *error = nullptr) {
    QFile in(file);
    // peek reads the first four bytes without consuming them, so readAll still gets the whole
    // file. If the file cannot be opened or does not start like QOI, QImageReader tries it
    // instead.
    if (in.open(QIODevice::ReadOnly) && qoi::looksLikeQoi(in.peek(4))) {
        const QImage img = qoi::decode(in.readAll());
        // The error text is filled only when the caller passes somewhere to put it.
        if (img.isNull() && error)
            *error = QStringLiteral("broken QOI picture");
        return img;
    }
    QImageReader reader(file); // the format is found from the content, not the name
    const QImage img = reader.read();
    if (img.isNull() && error)
        *error = reader.errorString();
    return img;
}

// ---------------------------------------------------------------------------
// Checks and previews

struct Contrast {
    // min starts high so the first selected pixel sets it. If no pixel is selected, min stays 1e9
    // and mean is 0.
    double min = 1e9, mean = 0;
};

// Compares the text colour's luminance with every pixel that where() accepts, keeping the lowest
// and the mean contrast. Pixels are read as 8-bit sRGB, as the program would show them.
Contrast measure(const QImage &img, QColor text, const std::function<bool(int, int)> &where) {
    const double yt = luminanceOf(text);
    Contrast c;
    double sum = 0;
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!where(x, y))
                continue;
            const QColor p = img.pixelColor(x, y);
            const double k = contrast(yt, luminanceOf(p));
            c.min = std::min(c.min, k);
            sum += k;
            ++n;
        }
    c.mean = n ? sum / static_cast<double>(n) : 0;
    return c;
}

// The test region is a plain rectangle version of labelArea's boxes: x < 480, with y < 22 at the
// top or 312 ≤ y < 358 for the status row. Passing needs at least 7:1 there and 4.5:1 anywhere.
// The line is printed either way.
bool report(const Skin &s, const QImage &img) {
    const QColor text = bgr(s.labelText);
    const Contrast labels =
        measure(img, text, [](int x, int y) { return x < 480 && (y < 22 || (y >= 312 && y < 358)); });
    const Contrast all = measure(img, text, [](int, int) { return true; });
    std::printf("Skin%d (%s): label areas min %.1f:1 mean %.1f:1, whole picture min %.1f:1 mean %.1f:1\n", s.number,
                s.name, labels.min, labels.mean, all.min, all.mean);
    return labels.min >= 7.0 && all.min >= 4.5;
}

// The main window at 96 dpi: picture, text box, progress bar, the labels.
QImage mainWindowMock(const Skin &s, const QImage &pic, double scale) {
    // The picture is drawn before scale(), so it keeps its natural pixel size while the window's
    // contents grow. At scale 2 this shows a screen drawing the picture pixel for pixel behind
    // doubled controls.
    const int w = int(473 * scale), h = int(354 * scale);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(192, 255, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(0, 0, pic);
    p.scale(scale, scale);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    p.setFont(f);

    // Text box.
    const QRectF box(8, 16, 457, 297);
    p.fillRect(box, bgr(s.textBox));
    // Grey on the top and left and white on the bottom and right give the text box a sunken edge.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(QColor(255, 255, 255));
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    p.setPen(bgr(s.textBoxText));
    const QStringList lines = {QStringLiteral("Dnes je: 12. 3. 2024"),
                               QStringLiteral("Vítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."),
                               QString(), QStringLiteral("Príliš žluťoučký kôň úpel ďábelské ódy.")};
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(12, 30 + 13 * i), lines[i]);

    // Progress bar.
    const QRectF bar(8, 317, 457, 15);
    p.fillRect(bar, QColor(230, 230, 230));
    // A 190 px green fill stands for a partly finished progress bar.
    p.fillRect(QRectF(9, 318, 190, 13), QColor(6, 176, 37));
    p.setPen(QColor(160, 160, 160));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);

    // Labels in the skin's label colour.
    p.setPen(bgr(s.labelText));
    // The labels sit in the top strip (y 2..19) and the status row (y 336..353), inside the areas
    // labelArea keeps calm.
    p.drawText(QRectF(8, 2, 457, 17), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Posledný súbor: /home/jana/Dokumenty/list.txt (3 kB)"));
    p.drawText(QRectF(8, 336, 89, 17), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Znaky: 129"));
    p.drawText(QRectF(96, 336, 81, 17), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Riadky: 4"));
    p.drawText(QRectF(150, 336, 180, 17), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("ASCII kód: nezakódované"));
    p.drawText(QRectF(320, 336, 145, 17), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Vybraných znakov: 0"));
    return img;
}

// A small window such as the About box: the picture with labels, a title,
// separator lines and a button, to judge the rest of the picture.
QImage aboutMock(const Skin &s, const QImage &pic, QPoint origin) {
    const int w = 560, h = 400;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Copies a 560x400 piece of the picture starting at origin. With origin (440, 360) the piece
    // ends at (1000, 760), showing the picture's bottom-right part.
    p.drawImage(QPoint(0, 0), pic, QRect(origin, QSize(w, h)));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(bgr(s.title));
    p.drawText(QRectF(20, 16, 520, 36), Qt::AlignLeft, QStringLiteral("Zakrutnik"));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(bgr(s.labelText));
    const QStringList lines = {QStringLiteral("Verzia 1.65"),
                               QStringLiteral("Program na kódovanie a dekódovanie textu."),
                               QStringLiteral("Počet spustení: 42"),
                               QStringLiteral("Program zapnutý: 8:15:02"),
                               QStringLiteral("Aktuálny čas: 9:41:10"),
                               QStringLiteral("Posledný otvorený súbor: so žiadnym súborom sa nemanipulovalo"),
                               QStringLiteral("Veľkosť: 0 KB")};
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(24, 80 + 24 * i + (i > 2 ? 30 : 0)), lines[i]);
    p.drawText(QPointF(300, 330), QStringLiteral("Vybraných znakov: 0"));
    p.drawText(QPointF(300, 360), QStringLiteral("Upozornenie: tento program je chránený."));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    // A 1 px black line over a 2 px white one forms an etched rule.
    p.drawLine(20, 170, 540, 170);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.drawLine(20, 172, 540, 172);
    const QRectF button(440, 350, 100, 28);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(bgr(s.button));
    p.drawRect(button);
    p.setPen(QColor(0, 0, 0));
    p.drawText(button, Qt::AlignCenter, QStringLiteral("OK"));
    return img;
}

bool writePreviews(const QString &dir, const QString &skinDir) {
    QDir().mkpath(dir);
    // A 3x3 grid of 473x354 main-window mocks with 8 px gutters, 1451 x 1094 px in all.
    QImage sheet(3 * 473 + 4 * 8, 3 * 354 + 4 * 8, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 60));
    QPainter sp(&sheet);
    bool ok = true;
    for (const Skin &s : Skins) {
        QImage pic;
        // An empty skinDir (no third argument) paints fresh pictures. Otherwise each is loaded,
        // and one failed load ends the run with false before any sheet is written.
        if (skinDir.isEmpty())
            pic = paintSkin(s);
        else if ((pic = loadPicture(skinFile(skinDir, s.number))).isNull()) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(skinFile(skinDir, s.number)));
            return false;
        }
        const QImage main1 = mainWindowMock(s, pic, 1.0);
        main1.save(QDir(dir).filePath(QStringLiteral("skin%1_main.png").arg(s.number)));
        mainWindowMock(s, pic, 2.0).save(QDir(dir).filePath(QStringLiteral("skin%1_main2x.png").arg(s.number)));
        aboutMock(s, pic, QPoint(0, 0)).save(QDir(dir).filePath(QStringLiteral("skin%1_about.png").arg(s.number)));
        aboutMock(s, pic, QPoint(440, 360))
            .save(QDir(dir).filePath(QStringLiteral("skin%1_about_br.png").arg(s.number)));
        pic.scaled(W / 2, H / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(QDir(dir).filePath(QStringLiteral("skin%1_half.png").arg(s.number)));
        // Skin n goes to column (n-1) % 3 and row (n-1) / 3. Skin 5 lands at (489, 370).
        const int i = s.number - 1;
        sp.drawImage(8 + (i % 3) * (473 + 8), 8 + (i / 3) * (354 + 8), main1);
        // report comes first, so every skin is measured and printed even after an earlier failure.
        ok = report(s, pic) && ok;
    }
    sp.end();
    sheet.save(QDir(dir).filePath(QStringLiteral("all_main.png")));

    // A second grid of 500x380 cells, half of W x H, filled from the half-size files saved above.
    QImage half(3 * 500 + 4 * 8, 3 * 380 + 4 * 8, QImage::Format_RGB32);
    half.fill(QColor(60, 60, 60));
    QPainter hp(&half);
    for (const Skin &s : Skins) {
        const QImage h(QDir(dir).filePath(QStringLiteral("skin%1_half.png").arg(s.number)));
        const int i = s.number - 1;
        hp.drawImage(8 + (i % 3) * (500 + 8), 8 + (i / 3) * (380 + 8), h);
    }
    hp.end();
    half.save(QDir(dir).filePath(QStringLiteral("all_half.png")));
    return ok;
}

// Keeps going after a failed load. Returns 1 if any load or contrast check failed, otherwise 0.
int checkPictures(const QString &skinDir) {
    bool ok = true;
    for (const Skin &s : Skins) {
        const QString file = skinFile(skinDir, s.number);
        QString error;
        const QImage img = loadPicture(file, &error);
        if (img.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error));
            ok = false;
            continue;
        }
        // The file size is read from disk, separately from the decoded image.
        std::printf("%s: %dx%d, %lld bytes\n", qPrintable(file), img.width(), img.height(),
                    static_cast<long long>(QFile(file).size()));
        ok = report(s, img) && ok;
    }
    return ok ? 0 : 1;
}

// Stops with 1 at the first directory or write failure. A contrast shortfall only prints a warning
// and still returns 0.
int writePictures(const QString &outDir) {
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    bool ok = true;
    for (const Skin &s : Skins) {
        const QImage img = paintSkin(s);
        const QString file = skinFile(outDir, s.number);
        QFile out(file);
        // write returns -1 on error. The flush puts the buffered bytes into the file before its
        // size is read below.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(qoi::encode(img)) < 0 || !out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s: %lld bytes\n", qPrintable(file), static_cast<long long>(QFile(file).size()));
        ok = report(s, img) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "warning: some label contrast is below the target\n");
    return 0;
}

} // namespace

// Exit code 0 means success, 1 a failure, and 2 a usage error.
int main(int argc, char **argv) {
    // Text in the previews needs fonts, hence a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = app.arguments().mid(1);

    // --preview needs DIR. args.value(2) is an empty string when SKINDIR is missing, which
    // writePreviews takes to mean painting fresh pictures. Further arguments are ignored.
    if (args.size() >= 2 && args[0] == QLatin1String("--preview"))
        return writePreviews(args[1], args.value(2)) ? 0 : 1;
    if (args.size() == 2 && args[0] == QLatin1String("--check"))
        return checkPictures(args[1]);
    // A single argument not starting with -- is the output directory, so --check on its own falls
    // through to the usage text.
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--")))
        return writePictures(args[0]);

    std::fprintf(stderr, "usage: skingen OUTDIR\n"
                         "       skingen --preview DIR [SKINDIR]\n"
                         "       skingen --check SKINDIR\n");
    return 2;
}
