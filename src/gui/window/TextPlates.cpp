#include "window/TextPlates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toSrgb(double l) {
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// The picture is read a byte at a time: a table spares the power function.
const std::array<double, 256> &linearOfByte() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[std::size_t(i)] = toLinear(i / 255.0);
        return t;
    }();
    return table;
}

struct Linear {
    double r = 0, g = 0, b = 0;
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

// What lies behind the window's pixels: the picture, scaled to the window,
// and the fill around it.
class Behind {
public:
    Behind(const QImage &picture, qreal scale, const QColor &fill)
        : m_picture(picture.convertToFormat(QImage::Format_RGB32)), m_scale(scale), m_fill(linear(fill.rgb())) {}

    template <class Visit> void forEach(const QRect &area, Visit visit) const {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const int py = int(y * m_scale);
            const bool rowInside = py >= 0 && py < m_picture.height();
            const auto *row = rowInside ? reinterpret_cast<const QRgb *>(m_picture.constScanLine(py)) : nullptr;
            for (int x = area.left(); x <= area.right(); ++x) {
                const int px = int(x * m_scale);
                visit(row && px >= 0 && px < m_picture.width() ? linear(row[px]) : m_fill);
            }
        }
    }

private:
    static Linear linear(QRgb c) {
        const auto &t = linearOfByte();
        return {t[std::size_t(qRed(c))], t[std::size_t(qGreen(c))], t[std::size_t(qBlue(c))]};
    }
    QImage m_picture;
    qreal m_scale;
    Linear m_fill;
};

double ratioOf(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The least contrast the colours keep against a surface of luminance y.
double leastAgainst(double y, const std::vector<double> &inks) {
    double least = 21;
    for (const double ink : inks) least = std::min(least, ratioOf(y, ink));
    return least;
}

// The luminance nearest `wanted` at which every colour reaches the
// comfortable contrast with a little to spare for rounding; where no
// luminance suits them all, the one that serves the worst of them best.
double plateLuminance(double wanted, const std::vector<double> &inks) {
    constexpr int kSteps = 1000;
    double best = wanted, bestDistance = 2, fallback = 0, fallbackLeast = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const double y = double(i) / kSteps;
        const double least = leastAgainst(y, inks);
        if (least >= text_plates::kComfortable + 0.15 && std::abs(y - wanted) < bestDistance) {
            best = y;
            bestDistance = std::abs(y - wanted);
        }
        if (least > fallbackLeast) {
            fallbackLeast = least;
            fallback = y;
        }
    }
    return bestDistance <= 1 ? best : fallback;
}

// Whether some luminance gives every colour the comfortable contrast.
bool oneLuminanceSuits(const std::vector<double> &inks) {
    for (int i = 0; i <= 1000; ++i)
        if (leastAgainst(i / 1000.0, inks) >= text_plates::kComfortable + 0.15) return true;
    return false;
}

// The colour's hue at luminance y: scaled down in linear light, or lifted
// towards white.
QColor withLuminance(Linear c, double y) {
    const double now = c.luminance();
    if (y <= now) {
        const double f = now > 0 ? y / now : 0;
        c = {c.r * f, c.g * f, c.b * f};
    } else {
        const double t = std::min(1.0, (y - now) / (1 - now));
        c = {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
    }
    return QColor::fromRgbF(float(toSrgb(c.r)), float(toSrgb(c.g)), float(toSrgb(c.b)));
}

struct Group {
    std::vector<double> inks;
    std::vector<const text_plates::Text *> texts;
};

bool sameInks(const QList<QColor> &a, const std::vector<double> &b) {
    if (std::size_t(a.size()) != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (contrast::luminance(a[i]) != b[std::size_t(i)]) return false;
    return true;
}
} // namespace

double contrast::luminance(const QColor &c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * toLinear(rgb.redF()) + 0.7152 * toLinear(rgb.greenF()) + 0.0722 * toLinear(rgb.blueF());
}

double contrast::ratio(double a, double b) { return ratioOf(a, b); }

std::vector<text_plates::Plate> text_plates::platesFor(const QImage &picture, qreal scale, const QColor &fill,
                                                       const std::vector<Text> &texts) {
    const Behind behind(picture, scale, fill);

    // Texts drawn in the same colours are one group.
    std::vector<Group> groups;
    for (const Text &t : texts) {
        if (t.rect.isEmpty() || t.inks.isEmpty()) continue;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group &other) { return sameInks(t.inks, other.inks); });
        if (g == groups.end()) {
            std::vector<double> inks;
            for (const QColor &c : t.inks) inks.push_back(contrast::luminance(c));
            groups.push_back({inks, {}});
            g = groups.end() - 1;
        }
        g->texts.push_back(&t);
    }

    struct Shape {
        std::size_t family;
        QRectF rect;
        QRectF lines; // the texts it lies behind
        qreal radius;
    };
    std::vector<Shape> shapes;
    // The groups that need plates, gathered into families that one plate
    // colour suits, so that a window's plates differ only where its colours
    // leave no choice; the texts the picture carries keep it.
    std::vector<Group> families;
    std::vector<const Text *> carriedTexts;
    for (const Group &g : groups) {
        // A group whose every text the picture carries needs no plates; where
        // one of them needs a plate, they all get one, alike.
        const bool carried = std::all_of(g.texts.begin(), g.texts.end(), [&](const Text *t) {
            double least = 21;
            behind.forEach(t->rect, [&](const Linear &p) { least = std::min(least, leastAgainst(p.luminance(), g.inks)); });
            return least >= kComfortable;
        });
        if (carried) {
            carriedTexts.insert(carriedTexts.end(), g.texts.begin(), g.texts.end());
            continue;
        }
        const auto joined = [&](const Group &f) {
            std::vector<double> inks = f.inks;
            inks.insert(inks.end(), g.inks.begin(), g.inks.end());
            return inks;
        };
        const auto family = std::find_if(families.begin(), families.end(),
                                          [&](const Group &f) { return oneLuminanceSuits(joined(f)); });
        if (family == families.end()) {
            families.push_back(g);
        } else {
            family->inks = joined(*family);
            family->texts.insert(family->texts.end(), g.texts.begin(), g.texts.end());
        }
    }
    // A margin and corners in proportion to the text; plates of one family
    // that touch or nearly touch become one.
    for (std::size_t gi = 0; gi < families.size(); ++gi) {
        const Group &g = families[gi];
        const std::size_t first = shapes.size();
        for (const Text *t : g.texts) {
            const qreal h = std::max(t->lineHeight, 1);
            const qreal padX = 3 + h / 5, padY = 1 + h / 10;
            shapes.push_back({gi, QRectF(t->rect).adjusted(-padX, -padY, padX, padY), QRectF(t->rect), 2 + h / 6});
        }
        constexpr qreal kJoin = 3;
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = first; i < shapes.size() && !joined; ++i)
                for (std::size_t j = i + 1; j < shapes.size() && !joined; ++j)
                    if (shapes[i].rect.adjusted(-kJoin, -kJoin, kJoin, kJoin).intersects(shapes[j].rect)) {
                        shapes[i].rect |= shapes[j].rect;
                        shapes[i].lines |= shapes[j].lines;
                        shapes[i].radius = std::max(shapes[i].radius, shapes[j].radius);
                        shapes.erase(shapes.begin() + std::ptrdiff_t(j));
                        joined = true;
                    }
        }
    }

    // A plate's margin stops halfway to a text in other colours beside it,
    // which keeps the background the picture or plate it was made for.
    for (Shape &s : shapes) {
        std::vector<const Text *> others = carriedTexts;
        for (std::size_t gi = 0; gi < families.size(); ++gi)
            if (gi != s.family) others.insert(others.end(), families[gi].texts.begin(), families[gi].texts.end());
        for (const Text *t : others) {
            const QRectF other(t->rect);
            if (!s.rect.intersects(other)) continue;
            const bool sameRow = other.top() < s.lines.bottom() && other.bottom() > s.lines.top();
            const QPointF towards = other.center() - s.lines.center();
            if (sameRow && towards.x() > 0)
                s.rect.setRight(std::min(s.rect.right(), (s.lines.right() + other.left()) / 2));
            else if (sameRow)
                s.rect.setLeft(std::max(s.rect.left(), (s.lines.left() + other.right()) / 2));
            else if (towards.y() > 0)
                s.rect.setBottom(std::min(s.rect.bottom(), (s.lines.bottom() + other.top()) / 2));
            else
                s.rect.setTop(std::max(s.rect.top(), (s.lines.top() + other.bottom()) / 2));
        }
    }

    // One colour for each family: the picture's own behind its plates,
    // evened out, at the lightness its colours need.
    std::vector<Plate> plates;
    for (std::size_t gi = 0; gi < families.size(); ++gi) {
        Linear sum;
        long n = 0;
        for (const Shape &s : shapes)
            if (s.family == gi)
                behind.forEach(s.rect.toAlignedRect(), [&](const Linear &p) {
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                    ++n;
                });
        const Linear mean = n ? Linear{sum.r / double(n), sum.g / double(n), sum.b / double(n)} : Linear{};
        const QColor colour = withLuminance(mean, plateLuminance(mean.luminance(), families[gi].inks));
        for (const Shape &s : shapes)
            if (s.family == gi) plates.push_back({s.rect, std::min(s.radius, std::min(s.rect.width(), s.rect.height()) / 2), colour});
    }
    return plates;
}
