#include "appearance/WindowSkin.h"

#include "window/BackgroundWidget.h"
#include "window/Colors.h"
#include "appearance/SkinState.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>

namespace {
void setRoles(QWidget *control, std::initializer_list<QPalette::ColorRole> roles, std::uint32_t colour) {
    QPalette p = control->palette();
    for (QPalette::ColorRole role : roles) p.setColor(role, colorFromNumber(colour));
    control->setPalette(p);
}

// Relative luminance of a colour (sRGB), as contrast is measured.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double srgb(double l) {
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// The greyed text of a disabled button: the face's own hue, darker or
// lighter just so far that it stays readable (3.5:1) on that face. The
// style's one grey for every disabled text all but vanishes on light faces.
QColor disabledTextOn(const QColor &face) {
    const double r = linear(face.redF()), g = linear(face.greenF()), b = linear(face.blueF());
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    constexpr double kRatio = 3.5;
    const double darker = (y + 0.05) / kRatio - 0.05;
    if (darker >= 0) {
        const double f = y > 0 ? darker / y : 0;
        return QColor::fromRgbF(float(srgb(r * f)), float(srgb(g * f)), float(srgb(b * f)));
    }
    const double t = std::min(1.0, ((y + 0.05) * kRatio - 0.05 - y) / (1 - y));
    return QColor::fromRgbF(float(srgb(r + (1 - r) * t)), float(srgb(g + (1 - g) * t)), float(srgb(b + (1 - b) * t)));
}
} // namespace

QPixmap WindowSkin::picture() const { return m_skin.picture(); }

void WindowSkin::loadPicture(BackgroundWidget &background) const { background.setPicture(picture()); }

void WindowSkin::text(std::initializer_list<QWidget *> controls, std::uint32_t colour) {
    for (QWidget *c : controls) setRoles(c, {QPalette::WindowText, QPalette::Text}, colour);
}

void WindowSkin::background(std::initializer_list<QWidget *> controls, std::uint32_t colour) {
    for (QWidget *c : controls) {
        c->setAttribute(Qt::WA_TranslucentBackground, false);
        c->setAutoFillBackground(true);
        // Buttons (check boxes, option buttons) fill with the Button role.
        setRoles(c, {QPalette::Window, QPalette::Base, c->backgroundRole()}, colour);
    }
}

void WindowSkin::buttons(std::initializer_list<QAbstractButton *> buttons, std::uint32_t colour) {
    for (QAbstractButton *b : buttons) {
        setRoles(b, {QPalette::Button}, colour);
        QPalette p = b->palette();
        p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledTextOn(colorFromNumber(colour)));
        b->setPalette(p);
    }
}

void WindowSkin::lines(std::initializer_list<QWidget *> lines, std::uint32_t colour) {
    for (QWidget *l : lines) setRoles(l, {QPalette::WindowText}, colour);
}
