/*
 * Paints the widget in one color, then draws the picture unscaled at its top-left corner; each
 * setter stores its value and asks for a repaint.
 */
#include "app/BackgroundWidget.h"

#include <QPainter>

BackgroundWidget::BackgroundWidget(QWidget *parent) : QWidget(parent), m_color(192, 255, 192) {}

void BackgroundWidget::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void BackgroundWidget::setBackgroundColor(const QColor &color) {
    m_color = color;
    update();
}

void BackgroundWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    // A null picture leaves only the color; a picture smaller than the widget leaves the color
    // showing to its right and below.
    if (!m_picture.isNull()) painter.drawPixmap(0, 0, m_picture);
}
