#pragma once

#include <QPainter>
#include <QPixmap>

// A small square picture drawn in code on a transparent ground: `draw`
// paints it with an antialiased painter on a grid of 16 units of `unit`
// pixels each, so one drawing serves every screen resolution.
template <class Draw>
QPixmap pictogram(int size, Draw draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, size / 16.0);
    return pixmap;
}
