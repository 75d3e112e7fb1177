#pragma once

#include "window/TextPlates.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <vector>

class Twips;

// The client area of a window: its background colour with the skin picture
// drawn at natural size from the top-left corner, never stretched or tiled,
// and behind each text that stands on it where the picture alone would not
// carry that text, a calm plate (TextPlates.h). The plates follow the texts:
// they are made anew when a text, its colour or its place changes.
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

    // A text drawn in more than one colour (a link, another under the
    // mouse): its plate suits them all, and so stays as the colour changes.
    void setTextColors(const QWidget *label, const QList<QColor> &colors);

    // The texts that stand on the picture (labels with no background of
    // their own), where their lines lie in this widget and their colours.
    std::vector<text_plates::Text> textsOnPicture() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_picture;
    QImage m_pictureImage; // the picture's pixels, read for the plates' colours
    QColor m_color;
    QHash<const QWidget *, QList<QColor>> m_textColors;
    // The plates as last painted, and the texts they were made for.
    std::vector<text_plates::Text> m_texts;
    std::vector<text_plates::Plate> m_plates;
    bool m_platesMade = false;
};
