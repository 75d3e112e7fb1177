#include "window/BackgroundWidget.h"

#include "window/FixedWindowSize.h"
#include "window/Twips.h"

#include <QPainter>
#include <QVBoxLayout>

BackgroundWidget::BackgroundWidget(QWidget *parent) : QWidget(parent), m_color(192, 255, 192) {}

BackgroundWidget *BackgroundWidget::fillWindow(QWidget &window, const Twips &twips, int width, int height) {
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fixed in size: a maximise asked for anyway is taken back.
    new FixedWindowSize(window);
    auto *background = new BackgroundWidget(&window);
    background->setFixedSize(twips.toPixels(width), twips.toPixels(height));
    layout->addWidget(background);
    return background;
}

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
    if (!m_picture.isNull()) painter.drawPixmap(0, 0, m_picture);
}
