/*
 * Paints an auxiliary window's client area. fillWindow makes a fixed-size BackgroundWidget that
 * fills the window, and setPicture and setBackgroundColor supply what lies under the texts.
 * paintEvent fills the colour, draws the picture at the top-left corner and then draws the plates.
 * The plates come from text_plates::platesFor, given the picture's pixels, the colour and the
 * child labels that textsOnPicture finds. They are cached with the texts they were made for, and
 * are rebuilt only when a setter clears m_platesMade or the texts no longer match.
 */
#include "window/BackgroundWidget.h"

#include "window/FixedWindowSize.h"
#include "window/Twips.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Whether the label stands on the picture: shown, and neither it nor a
// parent below the background paints a background of its own.
bool onPicture(const QWidget *w, const QWidget *background) {
    // A hidden or self-filling widget on the way up gives false. Running past the top without
    // meeting background leaves w null, which also gives false.
    for (; w && w != background; w = w->parentWidget())
        if (w->autoFillBackground() || w->isHidden()) return false;
    return w == background;
}

// The rectangle a label's lines take, in the background's coordinates.
QRect linesOf(const QLabel &l, const QWidget &background) {
    const QFontMetrics metrics(l.font());
    // The label's own alignment, mirrored for right-to-left layouts, and its word wrap are used,
    // so the rectangle matches where QLabel draws the lines.
    int flags = int(QStyle::visualAlignment(l.layoutDirection(), l.alignment()));
    if (l.wordWrap()) flags |= Qt::TextWordWrap;
    const int margin = l.margin();
    const QRect area = l.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QRect r = metrics.boundingRect(area, flags, l.text());
    return QRect(l.mapTo(&background, r.topLeft()), r.size());
}
} // namespace

BackgroundWidget::BackgroundWidget(QWidget *parent) : QWidget(parent), m_color(192, 255, 192) {}

BackgroundWidget *BackgroundWidget::fillWindow(QWidget &window, const Twips &twips, int width, int height) {
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize makes the window take exactly the background's fixed size.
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
    // The cached image is dropped and rebuilt from the new picture at the next paint. Clearing
    // m_platesMade forces new plates even when the texts are unchanged.
    m_pictureImage = QImage();
    m_platesMade = false;
    update();
}

void BackgroundWidget::setBackgroundColor(const QColor &color) {
    m_color = color;
    m_platesMade = false;
    update();
}

void BackgroundWidget::setTextColors(const QWidget *label, const QList<QColor> &colors) {
    // The list is keyed by the label pointer and replaces any earlier list for that label.
    m_textColors.insert(label, colors);
    update();
}

std::vector<text_plates::Text> BackgroundWidget::textsOnPicture() const {
    std::vector<text_plates::Text> texts;
    for (const QLabel *l : findChildren<QLabel *>()) {
        if (l->text().isEmpty() || !onPicture(l, this)) continue;
        // The default ink is the palette's WindowText for the label's enabled or disabled state; a
        // list set through setTextColors replaces it.
        QList<QColor> inks{l->palette().color(l->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText)};
        inks = m_textColors.value(l, inks);
        texts.push_back({linesOf(*l, *this), inks, QFontMetrics(l->font()).height()});
    }
    return texts;
}

void BackgroundWidget::paintEvent(QPaintEvent *e) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    if (!m_picture.isNull()) painter.drawPixmap(0, 0, m_picture);

    // A text that changed since the last paint may need other plates; a
    // part of them outside this paint's region is painted in the next.
    std::vector<text_plates::Text> texts = textsOnPicture();
    if (!m_platesMade || texts != m_texts) {
        if (m_pictureImage.isNull() && !m_picture.isNull())
            m_pictureImage = m_picture.toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<text_plates::Plate> plates =
            text_plates::platesFor(m_pictureImage, m_picture.devicePixelRatio(), m_color, texts);
        if (m_platesMade && plates != m_plates) {
            QRegion changed;
            // The union of every old and new plate rectangle, rounded out to whole pixels, covers
            // both the old plates to paint over and the new ones to draw.
            for (const auto *list : {&m_plates, &plates})
                for (const text_plates::Plate &p : *list) changed += p.rect.toAlignedRect();
            if (!e->region().contains(changed.boundingRect())) update(changed);
        }
        m_texts = std::move(texts);
        m_plates = std::move(plates);
        m_platesMade = true;
    }
    // With antialiasing and no pen, each plate is a smooth filled rounded rectangle in its own
    // colour and radius.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const text_plates::Plate &p : m_plates) {
        painter.setBrush(p.colour);
        painter.drawRoundedRect(p.rect, p.radius, p.radius);
    }
}
