#include "appearance/WindowSkin.h"

#include "app/BackgroundWidget.h"
#include "app/Colors.h"
#include "appearance/SkinState.h"

#include <QAbstractButton>

namespace {
void setRoles(QWidget *control, std::initializer_list<QPalette::ColorRole> roles, std::uint32_t colour) {
    QPalette p = control->palette();
    for (QPalette::ColorRole role : roles) p.setColor(role, colorFromNumber(colour));
    control->setPalette(p);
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
    for (QAbstractButton *b : buttons) setRoles(b, {QPalette::Button}, colour);
}

void WindowSkin::lines(std::initializer_list<QWidget *> lines, std::uint32_t colour) {
    for (QWidget *l : lines) setRoles(l, {QPalette::WindowText}, colour);
}
