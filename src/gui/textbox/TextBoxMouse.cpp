// The box's mouse: placing the caret, selecting by characters, words and
// lines, the primary selection, dragging and dropping.

#include "textbox/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>

void TextBox::mousePressEvent(QMouseEvent *e) {
    endRun(); // the caret placed by the mouse, even where it already was
    commitPreedit();
    const QPoint point = e->position().toPoint();
    const int position = positionAt(point);
    m_goalX = -1;
    if (e->button() == Qt::LeftButton) {
        const bool inSelection = selLength() > 0 && position >= selStart() && position < selStart() + selLength();
        const bool tripleClick = m_tripleClick.isActive() &&
                                 (point - m_doubleClickedAt).manhattanLength() < QApplication::startDragDistance();
        m_tripleClick.stop();
        if (tripleClick) {
            // The line with its line end.
            const int line = m_lines.lineOf(position);
            setCaret(nextPosition(m_lines.lineEnd(line)), m_lines.lineStart(line));
            m_selectingWords = false;
            m_mayDrag = false;
            return;
        }
        if (e->modifiers() & Qt::ShiftModifier) {
            // After a double click, by whole words from the word it selected.
            if (m_selectingWords) selectWordsTo(position, point.x());
            else setCaret(position, m_anchor);
            m_selecting = true;
            return;
        }
        if (inSelection) {
            // Pressed on the selection: a drag may follow, or a click.
            m_mayDrag = true;
            m_pressedAt = point;
        } else {
            setCaret(position, position);
            m_selecting = true;
        }
        m_selectingWords = false;
        return;
    }
    if (e->button() == Qt::MiddleButton && !m_locked && QGuiApplication::clipboard()->supportsSelection()) {
        // The desktop's selection pasted where the middle button went down.
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
        if (mime && canInsertFromMimeData(mime)) {
            setCaret(position, position);
            insertFromMimeData(mime);
        }
        return;
    }
    e->ignore();
}

void TextBox::mouseMoveEvent(QMouseEvent *e) {
    const QPoint point = e->position().toPoint();
    if (m_mayDrag && (e->buttons() & Qt::LeftButton)) {
        if ((point - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_mayDrag = false;
            const int start = selStart();
            const int end = start + selLength();
            auto *drag = new QDrag(this);
            drag->setMimeData(createMimeDataFromSelection());
            const std::uint64_t changes = m_changes;
            const Qt::DropAction done = drag->exec(m_locked ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction);
            // Moved elsewhere: the text leaves the box (a move within it was the drop's).
            if (done == Qt::MoveAction && m_changes == changes && !m_locked) {
                setCaret(end, start);
                removeSelection();
            }
        }
    } else if (m_selecting && (e->buttons() & Qt::LeftButton)) {
        m_lastMouse = point;
        // Past the edge the selection ends on the last line that shows: the
        // text scrolls to it (see the timer), never past what the user sees.
        const int position = positionAt(insideView(point));
        if (m_selectingWords) selectWordsTo(position, point.x());
        else setCaret(position, m_anchor);
        ensureCursorVisible();
        if (viewport()->rect().contains(point)) m_autoScroll.stop();
        else if (!m_autoScroll.isActive()) m_autoScroll.start(50, this);
    }
    Q_EMIT mouseMoved();
}

void TextBox::mouseReleaseEvent(QMouseEvent *e) {
    m_autoScroll.stop();
    if (m_mayDrag && e->button() == Qt::LeftButton) {
        const int position = positionAt(e->position().toPoint());
        setCaret(position, position);
    }
    m_mayDrag = false;
    if (m_selecting) offerSelection();
    m_selecting = false;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton) return;
    endRun();
    const QPoint point = e->position().toPoint();
    m_firstWord = wordAround(positionAt(point));
    setCaret(m_firstWord.second, m_firstWord.first);
    m_selecting = true;
    m_selectingWords = true;
    m_mayDrag = false;
    // A third click soon after, near it, selects the line.
    m_doubleClickedAt = point;
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
}

void TextBox::selectWordsTo(int position, int x) {
    // As Qt's own text box: within the double-clicked word that word; beyond
    // it to the nearer end of the word under the mouse, the first word kept.
    if (position >= m_firstWord.first && position <= m_firstWord.second) {
        setCaret(m_firstWord.second, m_firstWord.first);
        return;
    }
    const auto [start, end] = wordAround(position);
    if (end <= start || m_lines.lineOf(start) != m_lines.lineOf(end)) return;
    const qreal startX = textLeft() + lineX(start);
    const qreal endX = textLeft() + lineX(end);
    if (x < startX || x > endX) return;
    const int anchor = position < m_firstWord.first ? m_firstWord.second : m_firstWord.first;
    setCaret(x - startX < endX - x ? start : end, anchor);
}

QPoint TextBox::insideView(const QPoint &point) const {
    return {point.x(), std::clamp(point.y(), 0, std::max(0, viewport()->height() - 1))};
}

// --- Drag and drop ---------------------------------------------------------------

void TextBox::dragEnterEvent(QDragEnterEvent *e) {
    if (m_locked || !canInsertFromMimeData(e->mimeData())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent *e) {
    if (m_locked || !canInsertFromMimeData(e->mimeData())) {
        e->ignore();
        return;
    }
    m_dropCaret = positionAt(e->position().toPoint());
    viewport()->update();
    e->acceptProposedAction();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent *) {
    m_dropCaret = -1;
    viewport()->update();
}

void TextBox::dropEvent(QDropEvent *e) {
    m_dropCaret = -1;
    viewport()->update();
    if (m_locked || !canInsertFromMimeData(e->mimeData())) {
        e->ignore();
        return;
    }
    const int position = positionAt(e->position().toPoint());
    const int start = selStart();
    const int end = start + selLength();
    if (e->source() == this && e->dropAction() == Qt::MoveAction && end > start) {
        // Moved within the box: one change, so one undo takes it back.
        if (position >= start && position <= end) {
            e->ignore();
            return;
        }
        const std::string moved = selText();
        if (position < start) {
            splice(position, end - position, moved + m_bytes.substr(static_cast<std::size_t>(position),
                                                                    static_cast<std::size_t>(start - position)),
                   position + static_cast<int>(moved.size()));
        } else {
            splice(start, position - start,
                   m_bytes.substr(static_cast<std::size_t>(end), static_cast<std::size_t>(position - end)) + moved, position);
        }
        e->acceptProposedAction();
        return;
    }
    setCaret(position, position);
    insertFromMimeData(e->mimeData());
    e->acceptProposedAction();
}
