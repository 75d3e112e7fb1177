#pragma once

#include <QPixmap>
#include <QWidget>

class Twips;

// The client area of a window: its background colour with the skin picture
// drawn at natural size from the top-left corner, never stretched or tiled.
class BackgroundWidget : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundWidget(QWidget *parent = nullptr);

    // The whole area of an auxiliary window: a background of the size given
    // in twips, to which the window keeps its own size (a maximise asked for
    // anyway is taken back).
    static BackgroundWidget *fillWindow(QWidget &window, const Twips &twips, int width, int height);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    void setBackgroundColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_picture;
    QColor m_color;
};
