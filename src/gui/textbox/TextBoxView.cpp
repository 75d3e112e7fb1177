// The box's view: where positions show, the scroll bars, painting and the
// caret's blinking.

#include "textbox/TextBox.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVarLengthArray>

#include <cmath>

namespace {

// The room around the text, as in Qt's plain text box.
constexpr int kMargin = 4;
// How long typing pauses before the horizontal scroll range shrinks, in ms.
constexpr int kShrinkPause = 400;

} // namespace

qreal TextBox::lineX(int position) const {
    return static_cast<qreal>(m_lines.xOf(std::clamp(position, 0, length()))) / TextBoxGlyphs::kUnit;
}

QRectF TextBox::positionRect(int position) const {
    position = std::clamp(position, 0, length());
    const int line = m_lines.lineOf(position);
    return {textLeft() + lineX(position), lineTop(line), 1.0, lineHeight(line)};
}

QRect TextBox::cursorRect() const {
    const QRectF r = positionRect(m_caret);
    return {qRound(r.x()), qRound(r.y()), 1, qRound(r.height())};
}

QRect TextBox::caretArea() const { return cursorRect().adjusted(-1, 0, 1, 0); }

int TextBox::lineAtY(qreal y) const {
    // Lines differ in height, so they are walked from the first one shown.
    int line = firstLine();
    qreal top = lineTop(line);
    while (y < top && line > 0) top -= lineHeight(--line);
    while (line + 1 < lineCount() && y >= top + lineHeight(line)) top += lineHeight(line++);
    return line;
}

int TextBox::positionAt(const QPoint &point) const {
    const int line = lineAtY(point.y());
    const auto x = static_cast<Fixed>(std::lround((point.x() - textLeft()) * TextBoxGlyphs::kUnit));
    return m_lines.positionAt(line, x);
}

// --- The view --------------------------------------------------------------------

int TextBox::firstLine() const { return std::min(verticalScrollBar()->value(), lineCount() - 1); }

TextBoxGlyphs::LineMetrics TextBox::lineMetrics(int line) const { return m_glyphs.lineMetrics(m_lines.lineFaces(line)); }

qreal TextBox::lineHeight(int line) const { return lineMetrics(line).height; }

qreal TextBox::lineTop(int line) const {
    const int first = firstLine();
    // The top margin shows above the first line only.
    qreal top = first == 0 ? kMargin : 0;
    for (int k = first; k < line; ++k) top += lineHeight(k);
    for (int k = first; k > line; --k) top -= lineHeight(k - 1);
    return top;
}

qreal TextBox::textLeft() const { return kMargin - horizontalScrollBar()->value(); }

int TextBox::linesOnPage() const { return std::max(1, verticalScrollBar()->pageStep()); }

void TextBox::updateScrollBars(bool shrinkLater) {
    const QSize room = viewport()->size();
    // Lines scroll whole, so that the last ones can rest at the bottom: as
    // many as fit, counted from the last.
    const qreal visible = room.height() - kMargin - 1;
    int fit = 0;
    qreal height = 1;
    for (int line = lineCount() - 1; line >= 0; --line) {
        height += lineHeight(line);
        if (height > visible) break;
        ++fit;
    }
    fit = std::max(1, fit);
    QScrollBar *vertical = verticalScrollBar();
    vertical->setPageStep(fit);
    vertical->setRange(0, std::max(0, lineCount() - fit));
    QScrollBar *horizontal = horizontalScrollBar();
    const int width = static_cast<int>(static_cast<qreal>(m_lines.widestLine()) / TextBoxGlyphs::kUnit + 2 * kMargin);
    horizontal->setPageStep(room.width());
    // A new range makes Qt lay out and paint the scroll bars again, which
    // would cost more than the key itself; after an edit that shortened the
    // widest line the range shrinks when the typing pauses, so that typing
    // and deleting at the end of a long line changes it at most once.
    const int range = std::max(0, width - room.width());
    if (range < horizontal->maximum() && shrinkLater) {
        m_shrinkRange.start(kShrinkPause, this);
    } else {
        m_shrinkRange.stop();
        horizontal->setRange(0, range);
    }
}

void TextBox::ensureCursorVisible() {
    const int line = m_lines.lineOf(m_caret);
    const int height = viewport()->height();
    QScrollBar *vertical = verticalScrollBar();
    if (line < firstLine()) {
        vertical->setValue(line);
    } else if (lineTop(line) + lineHeight(line) > height) {
        // The caret's line becomes the last one shown.
        int first = line;
        qreal room = height - lineHeight(line);
        while (first > 0 && room - lineHeight(first - 1) >= 0) room -= lineHeight(--first);
        vertical->setValue(first);
    }
    // Out of sight sideways, the caret comes to the middle, as in Qt's text boxes.
    QScrollBar *horizontal = horizontalScrollBar();
    const QRect caret = cursorRect();
    const QRect visible = viewport()->rect();
    if (caret.left() < visible.left() || caret.right() > visible.right())
        horizontal->setValue(caret.center().x() + horizontal->value() - visible.width() / 2);
}

void TextBox::updateLines(int from, int to) {
    // Only the lines that changed are painted again.
    const int first = firstLine();
    if (to < first) return;
    const qreal top = lineTop(std::max(from, first));
    if (top >= viewport()->height()) return;
    const qreal bottom = to >= lineCount() - 1 ? viewport()->height() : lineTop(to) + lineHeight(to);
    viewport()->update(QRect(0, static_cast<int>(std::floor(top)), viewport()->width(),
                             static_cast<int>(std::ceil(bottom - top)) + 1));
}

void TextBox::fontChanged() {
    m_glyphs = TextBoxGlyphs(font());
    m_lines.reset(m_bytes, m_glyphs);
    updateScrollBars();
    viewport()->update();
}

void TextBox::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange) fontChanged();
    QAbstractScrollArea::changeEvent(e);
}

void TextBox::resizeEvent(QResizeEvent *e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void TextBox::scrollContentsBy(int, int dy) {
    if (dy != 0) {
        viewport()->update();
        return;
    }
    // Sideways only the lines move: the empty room below them stays as it is.
    const int last = lineCount() - 1;
    const qreal bottom = std::min<qreal>(lineTop(last) + lineHeight(last), viewport()->height());
    viewport()->update(QRect(0, 0, viewport()->width(), static_cast<int>(std::ceil(bottom)) + 1));
}

void TextBox::paintEvent(QPaintEvent *e) {
    QPainter painter(viewport());
    const QRect area = e->rect();
    const int first = firstLine();
    qreal top = lineTop(first);
    for (int line = first; line < lineCount() && top < area.bottom() + 1; ++line) {
        const TextBoxGlyphs::LineMetrics metrics = lineMetrics(line);
        if (top + metrics.height > area.top()) paintLine(painter, line, top, metrics, area.left(), area.right() + 1);
        top += metrics.height;
    }
}

void TextBox::paintLine(QPainter &painter, int line, qreal top, const TextBoxGlyphs::LineMetrics &metrics, int from,
                        int to) const {
    const int start = m_lines.lineStart(line);
    const int end = m_lines.lineEnd(line);
    const qreal left = textLeft();
    const QPalette &colours = palette();
    const int selectedFrom = selStart();
    const int selectedTo = selStart() + selLength();

    // The selection's background as Qt's layout paints it: a part of a line
    // from a whole pixel, a whole line as it is, and a selected line break
    // as a quarter of the line's height.
    if (selectedTo > selectedFrom && selectedFrom <= end && selectedTo > start) {
        const bool breakSelected = line + 1 < lineCount() && selectedTo > end;
        const int a = std::clamp(selectedFrom, start, end);
        const int b = std::clamp(selectedTo, start, end);
        QPainterPath region;
        region.setFillRule(Qt::WindingFill);
        if (a < b) {
            const qreal xa = left + lineX(a);
            const qreal width = lineX(b) - lineX(a);
            const bool partial = a > start || !breakSelected;
            region.addRect(QRectF(partial ? std::floor(xa) : xa, top, width, metrics.height));
        }
        if (breakSelected)
            region.addRect(QRectF(left + lineX(end), top, metrics.height / 4, metrics.height));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.brush(QPalette::Highlight));
        painter.drawPath(region);
        painter.setBrush(Qt::NoBrush);
    }

    // The characters that show, each at its summed place, a run per face and colour.
    const auto unit = static_cast<qreal>(TextBoxGlyphs::kUnit);
    const auto slack = static_cast<Fixed>(2 * TextBoxGlyphs::kUnit); // overhangs of the neighbours
    auto [j, x] = m_lines.firstReaching(line, std::max<Fixed>(0, static_cast<Fixed>((from - left) * unit) - slack));
    const qreal baseline = top + metrics.ascent;
    QVarLengthArray<quint32, 256> glyphs;
    QVarLengthArray<QPointF, 256> positions;
    int runFace = -1;
    bool runSelected = false;
    const auto flush = [&] {
        if (glyphs.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(m_glyphs.rawFont(runFace));
        run.setRawData(glyphs.constData(), positions.constData(), static_cast<int>(glyphs.size()));
        painter.setPen(colours.color(runSelected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    };
    const std::size_t size = m_bytes.size();
    for (; j < end && left + static_cast<qreal>(x) / unit < to + 2; ++j) {
        const auto at = static_cast<std::size_t>(j);
        const auto byte = static_cast<unsigned char>(m_bytes[at]);
        if (byte == '\t') {
            x = m_glyphs.afterTab(x);
            continue;
        }
        if (m_glyphs.drawn(byte)) {
            const bool selected = j >= selectedFrom && j < selectedTo;
            const int face = m_glyphs.face(byte);
            if (face != runFace || selected != runSelected) {
                flush();
                runFace = face;
                runSelected = selected;
            }
            glyphs.append(m_glyphs.glyph(byte));
            positions.append(QPointF(left + static_cast<qreal>(x) / unit, baseline));
        }
        x += m_glyphs.step(byte, at + 1 < size ? static_cast<unsigned char>(m_bytes[at + 1]) : 0);
    }
    flush();

    // The caret, and where a drag would drop: it inverts what it covers, as
    // high as the characters beside it.
    const auto caretAt = [&](int position) {
        const TextBoxGlyphs::LineMetrics face =
            position > start ? m_glyphs.faceMetrics(static_cast<unsigned char>(m_bytes[static_cast<std::size_t>(position) - 1]))
                             : metrics;
        const QPainter::CompositionMode mode = painter.compositionMode();
        if (painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(QRectF(left + lineX(position), baseline - face.ascent, 1.0, face.ascent + face.descent),
                         colours.brush(QPalette::Text));
        painter.setCompositionMode(mode);
    };
    const int caretLine = m_lines.lineOf(m_caret);
    if (caretLine == line && hasFocus() && m_caretShown && m_preedit.isEmpty()) caretAt(m_caret);
    if (m_dropCaret >= 0 && m_lines.lineOf(m_dropCaret) == line) caretAt(m_dropCaret);
    if (caretLine == line && !m_preedit.isEmpty()) {
        // The input method's text not yet committed, underlined at the caret.
        const qreal at = left + lineX(m_caret);
        const qreal width = QFontMetricsF(font()).horizontalAdvance(m_preedit);
        painter.fillRect(QRectF(at, top, width + 1, metrics.height), colours.brush(QPalette::Base));
        painter.setPen(colours.color(QPalette::Text));
        painter.setFont(font());
        painter.drawText(QPointF(at, baseline), m_preedit);
        painter.drawLine(QPointF(at, baseline + 1.5), QPointF(at + width, baseline + 1.5));
    }
}

void TextBox::restartBlink() {
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash >= 2 && hasFocus()) m_blink.start(flash / 2, this);
    else m_blink.stop();
}

void TextBox::timerEvent(QTimerEvent *e) {
    if (e->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update(caretArea());
        return;
    }
    if (e->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
        return;
    }
    if (e->timerId() == m_shrinkRange.timerId()) {
        m_shrinkRange.stop();
        updateScrollBars();
        return;
    }
    if (e->timerId() == m_autoScroll.timerId()) {
        // Selecting past the edge scrolls the text along.
        const QRect room = viewport()->rect();
        if (m_lastMouse.y() < room.top()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (m_lastMouse.y() > room.bottom()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (m_lastMouse.x() < room.left()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (m_lastMouse.x() > room.right()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int position = positionAt(insideView(m_lastMouse));
        if (m_selectingWords) selectWordsTo(position, m_lastMouse.x());
        else setCaret(position, m_anchor);
        return;
    }
    QAbstractScrollArea::timerEvent(e);
}

void TextBox::focusInEvent(QFocusEvent *e) {
    restartBlink();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(e);
}

void TextBox::focusOutEvent(QFocusEvent *e) {
    m_blink.stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(e);
}

bool TextBox::focusNextPrevChild(bool next) {
    // Tab is a character in an editable box.
    if (!m_locked) return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}
