#include "textbox/TextBox.h"

#include "textbox/Cp1250Text.h"

#include "core/cp1250.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextDocument>
#include <QVarLengthArray>

#include <cmath>
#include <utility>

namespace {

// The room around the text, as in Qt's plain text box.
constexpr int kMargin = 4;
// How much of a long line an input method sees on either side of the caret.
constexpr int kSurroundingBytes = 256;
// How far around a position words and sentences are looked for, in characters.
constexpr int kItemReach = 2048;
// How long typing pauses before the horizontal scroll range shrinks, in ms.
constexpr int kShrinkPause = 400;

// A key's text that types: a printable character or a tab; a character
// beyond the 16-bit range (a surrogate) too, which the code page lacks.
bool isTypedText(const QString &text) {
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    return c.isPrint() || c.isSurrogate() || c == QLatin1Char('\t');
}

// Word characters, spaces and other marks, for moving and selecting by words.
enum class CharClass { Word, Space, Mark, LineBreak };

CharClass classOf(unsigned char byte) {
    if (byte == '\r' || byte == '\n') return CharClass::LineBreak;
    const QChar c = TextBoxGlyphs::displayChar(byte);
    if (byte == ' ' || byte == '\t' || byte == 0xA0) return CharClass::Space;
    if (c.isLetterOrNumber() || byte == '_') return CharClass::Word;
    return CharClass::Mark;
}

} // namespace

// --- Accessibility: the box as an editable text to screen readers ----------------

namespace {

class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxAccessible(TextBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    TextBox *box() const { return static_cast<TextBox *>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.editable = !box()->locked();
        s.readOnly = box()->locked();
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Offsets count characters as shown: a line break is one.
    int toOffset(int position) const { return position - box()->lineOfPosition(position); }
    int toPosition(int offset) const { return box()->positionOfOffset(offset); }

    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index != 0 || box()->selLength() == 0) return;
        *start = toOffset(box()->selStart());
        *end = toOffset(box()->selStart() + box()->selLength());
    }
    int selectionCount() const override { return box()->selLength() > 0 ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->select(box()->caretPosition(), box()->caretPosition()); }
    void setSelection(int, int start, int end) override { box()->select(toPosition(start), toPosition(end)); }
    int cursorPosition() const override { return toOffset(box()->caretPosition()); }
    void setCursorPosition(int position) override { box()->setSelStart(toPosition(position)); }
    QString text(int start, int end) const override {
        const int from = toPosition(start);
        const int to = toPosition(end);
        return TextBox::toDisplay(std::string_view(box()->text()).substr(static_cast<std::size_t>(from),
                                                                          static_cast<std::size_t>(std::max(0, to - from))));
    }
    int characterCount() const override { return toOffset(box()->length()); }
    QRect characterRect(int offset) const override {
        const QRect r = box()->positionRect(toPosition(offset)).toAlignedRect();
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        return toOffset(box()->positionAt(box()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int) override {
        box()->setSelStart(toPosition(start));
        box()->ensureCursorVisible();
    }
    QString attributes(int offset, int *start, int *end) const override {
        *start = *end = offset;
        return {};
    }

    // Words, sentences, lines and the rest as Qt's own text boxes give them.
    // The item before an offset is the one before the item at it, the item
    // after it the one from the item's end, as there.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override {
        return answer(itemAt(offset, type), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override {
        const std::pair<int, int> item = itemAt(offset, type);
        return answer(item.first > 0 ? itemAt(item.first - 1, type) : item, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override {
        return answer(itemAt(itemAt(offset, type).second, type), start, end);
    }

private:
    QString answer(std::pair<int, int> item, int *start, int *end) const {
        *start = item.first;
        *end = item.second;
        return text(item.first, item.second);
    }

    // The item of a kind around an offset, as offsets. An offset outside the
    // text (-1, -2 or past the end) stands for the caret's.
    std::pair<int, int> itemAt(int offset, QAccessible::TextBoundaryType type) const {
        const int count = characterCount();
        if (offset < 0 || offset > count) offset = cursorPosition();
        const int line = box()->lineOfPosition(toPosition(offset));
        const int lineStart = toOffset(box()->lineStart(line));
        const int lineEnd = toOffset(box()->lineEnd(line));
        switch (type) {
        case QAccessible::CharBoundary: return {offset, std::min(offset + 1, count)};
        case QAccessible::NoBoundary: return {0, count};
        case QAccessible::LineBoundary: // lines do not wrap: a line is a paragraph
        case QAccessible::ParagraphBoundary: return {lineStart, lineEnd};
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: break;
        }
        // Words and sentences never reach past their line.
        const std::pair<int, int> item = box()->itemAround(toPosition(offset), type);
        return {toOffset(item.first), toOffset(item.second)};
    }
};

QAccessibleInterface *textBoxAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("TextBox") && object && object->isWidgetType())
        return new TextBoxAccessible(static_cast<TextBox *>(object));
    return nullptr;
}

} // namespace

// --- The box -------------------------------------------------------------------

TextBox::TextBox(QWidget *parent) : QAbstractScrollArea(parent), m_glyphs(font()) {
    static const bool accessible = [] {
        QAccessible::installFactory(textBoxAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    m_lines.reset(m_bytes, m_glyphs);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Mouse moves over the text are reported without a button held too.
    viewport()->setMouseTracking(true);
    // The scroll bars paint all of themselves: a range that grows with each
    // key typed at the end of a long line repaints them alone, not the
    // window's picture behind them.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
    // The selection stays visible when the box loses the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    updateScrollBars();
}

void TextBox::setLocked(bool locked) {
    m_locked = locked;
    setAttribute(Qt::WA_InputMethodEnabled, !locked);
    viewport()->update();
}

QString TextBox::toDisplay(std::string_view bytes) { return ::toDisplay(bytes); }

std::string TextBox::fromDisplay(const QString &display) { return ::fromDisplay(display); }

// --- Changes ---------------------------------------------------------------------

void TextBox::splice(int at, int removed, std::string_view inserted, int caret) {
    TextSplice change{static_cast<std::size_t>(at), m_bytes.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(removed)),
                      std::string(inserted)};
    if (change.removed == change.inserted) { // the same bytes: the caret moves, the text does not change
        setCaret(caret, caret);
        return;
    }
    // What shows the change: its lines, the old selection's, and all below
    // when lines came or went or changed their height.
    const int changedLine = m_lines.lineOf(at);
    const int changedEnd = m_lines.lineOf(at + removed);
    const int lines = lineCount();
    std::vector<std::uint32_t> faces;
    for (int k = changedLine; k <= changedEnd; ++k) faces.push_back(m_lines.lineFaces(k));
    const int selectedFrom = m_lines.lineOf(selStart());
    const int selectedTo = m_lines.lineOf(selStart() + selLength());

    const bool whole = change.removed.size() == m_bytes.size();
    change.applyTo(m_bytes);
    if (whole) m_lines.reset(m_bytes, m_glyphs);
    else m_lines.update(m_bytes, m_glyphs, change.at, change.removed.size(), change.inserted.size());
    m_caret = m_anchor = snapped(std::clamp(caret, 0, length()), true);
    m_goalX = -1;
    m_pageYValid = false;
    updateScrollBars(!whole);
    bool shifted = lineCount() != lines;
    for (int k = changedLine; !shifted && k <= changedEnd; ++k)
        shifted = m_lines.lineFaces(k) != faces[static_cast<std::size_t>(k - changedLine)];
    const int caretLine = m_lines.lineOf(m_caret);
    const int from = std::min({changedLine, selectedFrom, caretLine});
    updateLines(from, shifted ? lineCount() : std::max({m_lines.lineOf(at + static_cast<int>(inserted.size())),
                                                          std::min(selectedTo, lineCount() - 1), caretLine}));
    restartBlink();
    updateMicroFocus();
    // The user's key makes one change; a handler's change in between is not the key's.
    const KeyEdit edit = std::exchange(m_keyEdit, KeyEdit::None);
    // Undo keeps the change (or the run) alone, so a typed character costs
    // the same in a short text and a long one.
    if (edit == KeyEdit::None || !m_runOpen || m_runKind != edit || !joinRun(change)) {
        m_undo = change;
        m_canUndo = true;
        m_runOpen = edit != KeyEdit::None;
        m_runKind = edit;
    }
    ++m_changes;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, at - lineOfPosition(at), TextBox::toDisplay(change.removed),
                                         TextBox::toDisplay(change.inserted));
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT spliced(change);
    Q_EMIT changed();
    Q_EMIT cursorPositionChanged();
}

bool TextBox::joinRun(const TextSplice &splice) {
    TextSplice &run = m_undo;
    switch (m_runKind) {
    case KeyEdit::Typing: // more characters after the run's
        if (!splice.removed.empty() || splice.at != run.at + run.inserted.size()) return false;
        run.inserted += splice.inserted;
        return true;
    case KeyEdit::Backspace: // characters before the run's
        if (!splice.inserted.empty() || !run.inserted.empty() || splice.at + splice.removed.size() != run.at)
            return false;
        run.at = splice.at;
        run.removed.insert(0, splice.removed);
        return true;
    case KeyEdit::Delete: // characters after the run's, at the same place
        if (!splice.inserted.empty() || !run.inserted.empty() || splice.at != run.at) return false;
        run.removed += splice.removed;
        return true;
    case KeyEdit::None: break;
    }
    return false;
}

void TextBox::setText(std::string_view bytes) {
    replaceAll(bytes);
    forgetUndo();
}

void TextBox::forgetUndo() {
    m_undo = {};
    m_canUndo = false;
}

void TextBox::replaceAll(std::string_view bytes) {
    if (bytes == m_bytes) return;
    // Only the bytes that differ, so that undo takes back no more than changed.
    replaceWhole(TextSplice::between(m_bytes, bytes));
}

void TextBox::replaceWhole(const TextSplice &change) {
    splice(static_cast<int>(change.at), static_cast<int>(change.removed.size()), change.inserted, 0);
    setCaret(0, 0);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TextBox::replaceSelection(std::string_view bytes) {
    const int start = selStart();
    splice(start, selLength(), bytes, start + static_cast<int>(bytes.size()));
}

void TextBox::removeSelection() {
    if (selLength() > 0) replaceSelection({});
}

std::string TextBox::selText() const {
    return m_bytes.substr(static_cast<std::size_t>(selStart()), static_cast<std::size_t>(selLength()));
}

void TextBox::setSelStart(int position) {
    endRun(); // the program placed the caret, wherever it was
    const int at = snapped(std::clamp(position, 0, length()), true);
    setCaret(at, at);
    ensureCursorVisible();
}

void TextBox::setSelLength(int length) {
    endRun();
    const int start = selStart();
    setCaret(snapped(std::clamp(start + std::max(0, length), 0, this->length()), true), start);
    ensureCursorVisible();
}

void TextBox::setSelText(std::string_view bytes) { replaceSelection(bytes); }

void TextBox::select(int anchor, int caret) {
    setCaret(snapped(std::clamp(caret, 0, length()), true), snapped(std::clamp(anchor, 0, length()), true));
}

void TextBox::undoLastChange() {
    if (!canUndo()) return;
    std::string target = m_bytes;
    m_undo.revertIn(target);
    // Undoing again brings back the bytes that differ; the caret goes to the
    // end of what the undo changed.
    TextSplice redo = TextSplice::between(m_bytes, target);
    const std::size_t caret = redo.at + redo.inserted.size();
    if (m_bytes != target) replaceWhole(redo);
    // Undoing again brings the edit back, unless the change step refused
    // the undone text and put something else there.
    if (m_bytes == target) {
        m_undo = std::move(redo);
        m_canUndo = true;
        endRun();
    } else {
        forgetUndo();
    }
    setSelStart(static_cast<int>(caret));
    ensureCursorVisible();
}

// --- Positions -------------------------------------------------------------------

int TextBox::lineOfPosition(int position) const { return m_lines.lineOf(std::clamp(position, 0, length())); }

int TextBox::positionOfOffset(int offset) const {
    // Line k begins at byte start(k), which is character start(k) - k.
    int first = 0;
    int last = lineCount() - 1;
    offset = std::max(0, offset);
    while (first < last) {
        const int middle = first + (last - first + 1) / 2;
        if (m_lines.lineStart(middle) - middle <= offset) first = middle;
        else last = middle - 1;
    }
    return std::min(offset + first, m_lines.lineEnd(first));
}

int TextBox::snapped(int position, bool forward) const {
    if (position > 0 && position < length() && m_bytes[static_cast<std::size_t>(position) - 1] == '\r' &&
        m_bytes[static_cast<std::size_t>(position)] == '\n')
        return forward ? position + 1 : position - 1;
    return position;
}

int TextBox::nextPosition(int position) const {
    if (position >= length()) return length();
    return snapped(position + 1, true);
}

int TextBox::previousPosition(int position) const {
    if (position <= 0) return 0;
    return snapped(position - 1, false);
}

int TextBox::nextWord(int position) const {
    // To the start of the next word: past this word (or mark), then past spaces.
    const int n = length();
    if (position >= n) return n;
    const auto at = [this](int p) { return static_cast<unsigned char>(m_bytes[static_cast<std::size_t>(p)]); };
    const CharClass first = classOf(at(position));
    if (first == CharClass::LineBreak) return nextPosition(position);
    int p = position;
    if (first == CharClass::Word) {
        while (p < n && classOf(at(p)) == CharClass::Word) ++p;
    } else if (first == CharClass::Mark) {
        while (p < n && classOf(at(p)) == CharClass::Mark) ++p;
    }
    while (p < n && classOf(at(p)) == CharClass::Space) ++p;
    return p;
}

int TextBox::previousWord(int position) const {
    // To the start of this word, or of the one before past spaces.
    if (position <= 0) return 0;
    const auto at = [this](int p) { return static_cast<unsigned char>(m_bytes[static_cast<std::size_t>(p)]); };
    int p = position;
    while (p > 0 && classOf(at(p - 1)) == CharClass::Space) --p;
    if (p == 0) return 0;
    const CharClass kind = classOf(at(p - 1));
    if (kind == CharClass::LineBreak) return p == position ? previousPosition(p) : p;
    while (p > 0 && classOf(at(p - 1)) == kind) --p;
    return p;
}

std::pair<int, int> TextBox::itemAround(int position, QAccessible::TextBoundaryType type) const {
    // Qt's own text box finds words and sentences in its document; a
    // document of the line around the position (of its part near the
    // position in a long line, so that it costs the same at any length) finds
    // the same ones. Within a line a byte is a character.
    position = std::clamp(position, 0, length());
    const int line = m_lines.lineOf(position);
    const int from = std::max(m_lines.lineStart(line), position - kItemReach);
    const int to = std::min(m_lines.lineEnd(line), position + kItemReach);
    QTextDocument document(toDisplay(std::string_view(m_bytes).substr(static_cast<std::size_t>(from),
                                                                      static_cast<std::size_t>(to - from))));
    QTextCursor cursor(&document);
    cursor.setPosition(position - from);
    const QPair<int, int> found = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
    return {found.first + from, found.second + from};
}

std::pair<int, int> TextBox::wordAround(int position) const { return itemAround(position, QAccessible::WordBoundary); }

int TextBox::lineMove(int position, int lines) {
    const int line = m_lines.lineOf(position);
    const int target = std::clamp(line + lines, 0, lineCount() - 1);
    if (m_goalX < 0) m_goalX = m_lines.xOf(position);
    if (target == line) return position;
    return m_lines.positionAt(target, m_goalX);
}

void TextBox::setCaret(int caret, int anchor) {
    // A move ends paging and the column an up or down move keeps; the moves
    // that keep them put them back.
    m_pageYValid = false;
    m_goalX = -1;
    if (caret == m_caret && anchor == m_anchor) return;
    const bool selectionChanged = caret != anchor || m_caret != m_anchor;
    // A caret that only moves leaves the characters as they were: where it
    // was and where it is are painted again, not its lines, which at the
    // end of a long line would cost a screen width of characters per key.
    const QRect oldCaret = selectionChanged ? QRect() : caretArea();
    if (selectionChanged) {
        // Every line between the old and the new ends of the selection.
        const int low = std::min({m_caret, m_anchor, caret, anchor});
        const int high = std::max({m_caret, m_anchor, caret, anchor});
        updateLines(m_lines.lineOf(low), m_lines.lineOf(high));
    }
    m_caret = caret;
    m_anchor = anchor;
    // The caret moved or the selection changed by other means than the
    // user's key or input method: typing after it is a new run.
    if (!m_inUserEdit) endRun();
    restartBlink();
    if (!selectionChanged) {
        viewport()->update(oldCaret);
        viewport()->update(caretArea());
    }
    updateMicroFocus();
    if (QAccessible::isActive()) {
        if (selectionChanged) {
            QAccessibleTextSelectionEvent event(this, selStart() - lineOfPosition(selStart()),
                                                selStart() + selLength() - lineOfPosition(selStart() + selLength()));
            event.setCursorPosition(m_caret - lineOfPosition(m_caret));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(this, m_caret - lineOfPosition(m_caret));
            QAccessible::updateAccessibility(&event);
        }
    }
    Q_EMIT cursorPositionChanged();
}

void TextBox::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode) {
    int to = m_caret;
    const int line = m_lines.lineOf(m_caret);
    switch (operation) {
    case QTextCursor::Start: to = 0; break;
    case QTextCursor::End: to = length(); break;
    case QTextCursor::StartOfLine:
    case QTextCursor::StartOfBlock: to = m_lines.lineStart(line); break;
    case QTextCursor::EndOfLine:
    case QTextCursor::EndOfBlock: to = m_lines.lineEnd(line); break;
    // Without Shift, Left and Right end a selection at its start and end.
    case QTextCursor::Left:
    case QTextCursor::PreviousCharacter:
        to = mode == QTextCursor::MoveAnchor && selLength() > 0 ? selStart() : previousPosition(m_caret);
        break;
    case QTextCursor::Right:
    case QTextCursor::NextCharacter:
        to = mode == QTextCursor::MoveAnchor && selLength() > 0 ? selStart() + selLength() : nextPosition(m_caret);
        break;
    case QTextCursor::WordLeft:
    case QTextCursor::PreviousWord: to = previousWord(m_caret); break;
    case QTextCursor::WordRight:
    case QTextCursor::NextWord: to = nextWord(m_caret); break;
    case QTextCursor::Up: to = lineMove(m_caret, -1); break;
    case QTextCursor::Down: to = lineMove(m_caret, 1); break;
    default: break;
    }
    const bool vertical = operation == QTextCursor::Up || operation == QTextCursor::Down;
    const Fixed goal = m_goalX;
    setCaret(to, mode == QTextCursor::KeepAnchor ? m_anchor : to);
    m_goalX = vertical ? goal : -1;
    ensureCursorVisible();
}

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

// --- Keys ------------------------------------------------------------------------

bool TextBox::event(QEvent *e) {
    if (e->type() == QEvent::KeyPress) Q_EMIT keyDown(static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(e);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence &s : std::as_const(m_windowShortcuts)) {
            if (s.matches(pressed) == QKeySequence::ExactMatch) {
                e->ignore(); // let the window's shortcut have it
                return true;
            }
        }
        // The box's own keys are the box's, not a shortcut's.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const QString text = key->text();
        const bool typed = isTypedText(text) && (modifiers == Qt::NoModifier ||
                                                                       modifiers == (Qt::ControlModifier | Qt::AltModifier));
        static const QKeySequence::StandardKey own[] = {
            QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
            QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteStartOfWord,
            QKeySequence::DeleteEndOfWord, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
            QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
            QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine};
        bool mine = typed;
        for (const QKeySequence::StandardKey k : own) mine = mine || key->matches(k);
        if (mine) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

TextBox::KeyEdit TextBox::keyEditOf(const QKeyEvent *e) {
    // Cut and paste (Shift+Delete, Shift+Insert too) and the word and line
    // deletions with Ctrl are steps of their own.
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)) return KeyEdit::None;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyEdit::None;
    switch (e->key()) {
    case Qt::Key_Backspace: return KeyEdit::Backspace;
    case Qt::Key_Delete: return KeyEdit::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEdit::Typing;
    default: break;
    }
    const QString text = e->text();
    const bool typed = !text.isEmpty() && (text.at(0).unicode() >= 0x20 || text.at(0) == QLatin1Char('\t'));
    return typed ? KeyEdit::Typing : KeyEdit::None;
}

template <typename Handle> void TextBox::handleAsEdit(KeyEdit edit, Handle &&handle) {
    const int caret = m_caret;
    const int anchor = m_anchor;
    const std::uint64_t changes = m_changes;
    m_keyEdit = edit;
    m_inUserEdit = true;
    std::forward<Handle>(handle)();
    m_inUserEdit = false;
    m_keyEdit = KeyEdit::None;
    // A key that moved the caret or the selection without changing the text
    // (arrows, Home, Shift+arrows) ends the run.
    if (m_changes == changes && (m_caret != caret || m_anchor != anchor)) endRun();
}

void TextBox::keyPressEvent(QKeyEvent *e) {
    if (e->matches(QKeySequence::Undo)) {
        if (!m_locked) undoLastChange(); // nothing while undo is forbidden
        return;
    }
    if (e->matches(QKeySequence::Redo)) return; // undo again is the redo
    handleAsEdit(keyEditOf(e), [this, e] { handleKey(e); });
}

bool TextBox::moveByKey(QKeyEvent *e) {
    struct Move {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation operation;
        bool select;
    };
    static const Move moves[] = {
        {QKeySequence::MoveToNextChar, QTextCursor::Right, false},
        {QKeySequence::MoveToPreviousChar, QTextCursor::Left, false},
        {QKeySequence::SelectNextChar, QTextCursor::Right, true},
        {QKeySequence::SelectPreviousChar, QTextCursor::Left, true},
        {QKeySequence::MoveToNextWord, QTextCursor::NextWord, false},
        {QKeySequence::MoveToPreviousWord, QTextCursor::PreviousWord, false},
        {QKeySequence::SelectNextWord, QTextCursor::NextWord, true},
        {QKeySequence::SelectPreviousWord, QTextCursor::PreviousWord, true},
        {QKeySequence::MoveToNextLine, QTextCursor::Down, false},
        {QKeySequence::MoveToPreviousLine, QTextCursor::Up, false},
        {QKeySequence::SelectNextLine, QTextCursor::Down, true},
        {QKeySequence::SelectPreviousLine, QTextCursor::Up, true},
        {QKeySequence::MoveToStartOfLine, QTextCursor::StartOfLine, false},
        {QKeySequence::MoveToEndOfLine, QTextCursor::EndOfLine, false},
        {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine, true},
        {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine, true},
        {QKeySequence::MoveToStartOfBlock, QTextCursor::StartOfLine, false},
        {QKeySequence::MoveToEndOfBlock, QTextCursor::EndOfLine, false},
        {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfLine, true},
        {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfLine, true},
        {QKeySequence::MoveToStartOfDocument, QTextCursor::Start, false},
        {QKeySequence::MoveToEndOfDocument, QTextCursor::End, false},
        {QKeySequence::SelectStartOfDocument, QTextCursor::Start, true},
        {QKeySequence::SelectEndOfDocument, QTextCursor::End, true},
    };
    for (const Move &m : moves) {
        if (!e->matches(m.key)) continue;
        moveCursor(m.operation, m.select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        return true;
    }
    const bool pageDown = e->matches(QKeySequence::MoveToNextPage) || e->matches(QKeySequence::SelectNextPage);
    const bool pageUp = e->matches(QKeySequence::MoveToPreviousPage) || e->matches(QKeySequence::SelectPreviousPage);
    if (pageDown || pageUp) {
        const bool select = e->matches(QKeySequence::SelectNextPage) || e->matches(QKeySequence::SelectPreviousPage);
        movePage(pageDown, select);
        return true;
    }
    return false;
}

void TextBox::movePage(bool down, bool select) {
    // As Qt's own text box: the view scrolls by the lines it shows whole,
    // and the caret goes to the height in the view it had when the paging
    // began (in its column); where the view cannot scroll, to the last or
    // the first line.
    const int line = m_lines.lineOf(m_caret);
    if (!m_pageYValid) m_pageY = lineTop(line);
    const qreal y = m_pageY;
    const qreal height = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    const int first = firstLine();
    int target = line;
    if (down) {
        int next = first;
        qreal bottom = lineTop(first);
        while (next < lineCount() && bottom + lineHeight(next) <= height) bottom += lineHeight(next++);
        if (next >= lineCount()) {
            bar->setValue(bar->maximum());
            target = lineCount() - 1;
        } else {
            bar->setValue(next);
            target = std::min(line + 1, lineCount() - 1);
            while (target + 1 < lineCount() && lineTop(target) < y) ++target;
        }
    } else {
        int top = first;
        qreal above = 0;
        while (top > 0 && above + lineHeight(top - 1) <= height) above += lineHeight(--top);
        bar->setValue(top);
        if (top == 0 && above + (first > 0 ? 0 : 1) <= height) {
            target = 0;
        } else {
            target = std::max(line - 1, 0);
            while (target > 0 && lineTop(target) > y) --target;
        }
    }
    const int to = lineMove(m_caret, target - line);
    const Fixed goal = m_goalX;
    setCaret(to, select ? m_anchor : to);
    m_goalX = goal;
    m_pageYValid = true;
    ensureCursorVisible();
}

void TextBox::handleKey(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter makes a CR LF, with or without Shift (never a soft line break).
        if (!m_locked && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            replaceSelection("\r\n");
            ensureCursorVisible();
        }
        return;
    }
    if (e->matches(QKeySequence::Copy)) return copy();
    if (e->matches(QKeySequence::Cut)) return cut();
    if (e->matches(QKeySequence::Paste)) return paste();
    if (e->matches(QKeySequence::SelectAll)) return selectAll();
    if (moveByKey(e)) return;
    const bool backspace = e->matches(QKeySequence::Backspace) ||
                           (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier));
    const bool del = e->matches(QKeySequence::Delete);
    const bool wordBack = e->matches(QKeySequence::DeleteStartOfWord);
    const bool wordOn = e->matches(QKeySequence::DeleteEndOfWord);
    if (backspace || del || wordBack || wordOn) {
        if (m_locked) return;
        if (selLength() > 0) {
            removeSelection();
        } else {
            const int from = backspace ? previousPosition(m_caret) : wordBack ? previousWord(m_caret) : m_caret;
            const int to = del ? nextPosition(m_caret) : wordOn ? nextWord(m_caret) : m_caret;
            if (to > from) splice(from, to - from, {}, from);
        }
        ensureCursorVisible();
        return;
    }
    const QString text = e->text();
    const Qt::KeyboardModifiers modifiers = e->modifiers();
    const bool commandKey = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    if (isTypedText(text) && !commandKey) {
        if (!m_locked) typeText(text);
        return;
    }
    e->ignore();
}

void TextBox::typeText(const QString &typed) {
    replaceSelection(::fromDisplay(typed));
    ensureCursorVisible();
}

void TextBox::inputMethodEvent(QInputMethodEvent *e) {
    // A committed text is typing; a change of the pre-edit text alone changes nothing.
    handleAsEdit(e->commitString().isEmpty() ? KeyEdit::None : KeyEdit::Typing, [this, e] { handleInputMethod(e); });
}

void TextBox::handleInputMethod(QInputMethodEvent *e) {
    if (m_locked) {
        e->ignore();
        return;
    }
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
        // The input method replaces characters around the caret.
        const int from = std::clamp(m_caret + e->replacementStart(), 0, length());
        const int to = std::clamp(from + e->replacementLength(), 0, length());
        setCaret(snapped(to, true), snapped(from, false));
    }
    if (!e->commitString().isEmpty() || e->replacementLength() > 0) typeText(e->commitString());
    if (m_preedit != e->preeditString()) {
        m_preedit = e->preeditString();
        viewport()->update();
    }
    e->accept();
}

void TextBox::commitPreedit() {
    if (m_preedit.isEmpty()) return;
    // The input method commits its text itself when it can; what it leaves
    // goes in as it shows, as Qt's own text box does.
    QGuiApplication::inputMethod()->commit();
    if (m_preedit.isEmpty()) return;
    QInputMethodEvent commit;
    commit.setCommitString(m_preedit);
    inputMethodEvent(&commit);
    QGuiApplication::inputMethod()->reset();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    const int line = m_lines.lineOf(m_caret);
    // A window of the caret's line: a long line is not copied whole for each query.
    const int from = std::max(m_lines.lineStart(line), m_caret - kSurroundingBytes);
    const int to = std::min(m_lines.lineEnd(line), m_caret + kSurroundingBytes);
    const auto slice = [this](int a, int b) {
        return toDisplay(std::string_view(m_bytes).substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
    };
    const QPoint offset = viewport()->pos();
    switch (query) {
    case Qt::ImEnabled: return isEnabled() && !m_locked;
    case Qt::ImCursorRectangle: return QRectF(cursorRect()).translated(offset);
    case Qt::ImAnchorRectangle: return positionRect(m_anchor).translated(offset);
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return m_caret - from;
    case Qt::ImAnchorPosition: return std::clamp(m_anchor, from, to) - from;
    case Qt::ImSurroundingText: return slice(from, to);
    case Qt::ImTextBeforeCursor: return slice(from, m_caret);
    case Qt::ImTextAfterCursor: return slice(m_caret, to);
    case Qt::ImCurrentSelection: return toDisplay(selText());
    case Qt::ImMaximumTextLength: return QVariant();
    case Qt::ImHints: return static_cast<int>(inputMethodHints() | Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// --- Mouse -----------------------------------------------------------------------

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
    if (m_selecting && selLength() > 0 && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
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

// --- Clipboard and menu ----------------------------------------------------------

void TextBox::selectAll() { setCaret(length(), 0); }

void TextBox::copy() {
    if (selLength() > 0) QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TextBox::cut() {
    if (m_locked || selLength() == 0) return;
    copy();
    removeSelection();
    ensureCursorVisible();
}

void TextBox::paste() {
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (mime && canInsertFromMimeData(mime)) insertFromMimeData(mime);
}

bool TextBox::canPaste() const {
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return !m_locked && mime && canInsertFromMimeData(mime);
}

QString TextBox::withShortcut(const QString &caption, const QKeySequence &keys) const {
    // A key the window uses for one of its own commands would do that here.
    for (const QKeySequence &s : m_windowShortcuts)
        if (keys.matches(s) == QKeySequence::ExactMatch) return caption;
    return keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

QMenu *TextBox::createContextMenu() {
    // Slovak like the rest of the program, with the box's own undo step.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("txtNoteMenu"));
    const bool editable = !m_locked;
    const bool selected = selLength() > 0;
    const auto add = [&](const char *caption, const QKeySequence &keys, bool enabled, auto &&action) {
        QAction *a = menu->addAction(withShortcut(QString::fromUtf8(caption), keys));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    add("&Späť", QKeySequence(QKeySequence::Undo), editable && canUndo(), [this] { undoLastChange(); });
    menu->addSeparator();
    add("&Vystrihnúť", QKeySequence(QKeySequence::Cut), editable && selected, [this] { cut(); });
    add("&Kopírovať", QKeySequence(QKeySequence::Copy), selected, [this] { copy(); });
    add("&Prilepiť", QKeySequence(QKeySequence::Paste), editable && canPaste(), [this] { paste(); });
    add("O&dstrániť", QKeySequence(), editable && selected, [this] { removeSelection(); });
    menu->addSeparator();
    add("Vybrať &všetko", QKeySequence(QKeySequence::SelectAll), !m_bytes.empty(), [this] { selectAll(); });
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent *e) {
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

QMimeData *TextBox::mimeDataFor(std::string_view bytes) {
    auto *mime = new QMimeData;
    // Inside the program a copy comes back byte for byte; other programs get
    // ordinary text with the desktop's line ends.
    mime->setData(QString::fromLatin1(kMimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    mime->setText(::toPlainText(bytes));
    return mime;
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const {
    return source->hasFormat(QString::fromLatin1(kMimeType)) || source->hasText();
}

void TextBox::insertFromMimeData(const QMimeData *source) {
    if (m_locked) return;
    std::string bytes;
    int unknown = 0;
    if (source->hasFormat(QString::fromLatin1(kMimeType))) {
        const QByteArray raw = source->data(QString::fromLatin1(kMimeType));
        bytes.assign(raw.constData(), static_cast<std::size_t>(raw.size()));
    } else {
        // Text from elsewhere: any line end becomes CR LF, characters outside
        // the code page become "?".
        bytes = ::fromDisplay(source->text(), &unknown);
    }
    setSelText(bytes);
    ensureCursorVisible();
    if (unknown > 0) Q_EMIT unknownCharactersPasted(unknown);
}
