#include "textbox/TextBox.h"

#include "textbox/Cp1250Text.h"
#include "textbox/TextBoxAccessible.h"
#include "textbox/TextNavigation.h"

#include "core/cp1250.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

#include <utility>

namespace {

// How far around a position words and sentences are looked for, in characters.
constexpr int kItemReach = 2048;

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
    m_history.record(change, edit);
    ++m_changes;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, at - lineOfPosition(at), TextBox::toDisplay(change.removed),
                                         TextBox::toDisplay(change.inserted));
        QAccessible::updateAccessibility(&event);
        // A screen reader follows the caret, which the change moved.
        QAccessibleTextCursorEvent moved(this, m_caret - lineOfPosition(m_caret));
        QAccessible::updateAccessibility(&moved);
    }
    Q_EMIT spliced(change);
    Q_EMIT changed();
    Q_EMIT cursorPositionChanged();
}

void TextBox::setText(std::string_view bytes) {
    replaceAll(bytes);
    forgetUndo();
}

void TextBox::forgetUndo() { m_history.forget(); }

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
    m_history.step().revertIn(target);
    // Undoing again brings back the bytes that differ; the caret goes to the
    // end of what the undo changed.
    TextSplice redo = TextSplice::between(m_bytes, target);
    const auto caret = static_cast<int>(redo.at + redo.inserted.size());
    // One change with the caret where it ends: handlers see it move once.
    if (m_bytes != target)
        splice(static_cast<int>(redo.at), static_cast<int>(redo.removed.size()), redo.inserted, caret);
    // Undoing again brings the edit back, unless the change step refused
    // the undone text and put something else there.
    if (m_bytes == target) {
        m_history.undone(std::move(redo));
    } else {
        forgetUndo();
    }
    setSelStart(caret);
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

int TextBox::snapped(int position, bool forward) const { return textnav::snapped(m_bytes, position, forward); }
int TextBox::nextPosition(int position) const { return textnav::nextPosition(m_bytes, position); }
int TextBox::previousPosition(int position) const { return textnav::previousPosition(m_bytes, position); }
int TextBox::nextWord(int position) const { return textnav::nextWord(m_bytes, position); }
int TextBox::previousWord(int position) const { return textnav::previousWord(m_bytes, position); }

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
    const bool caretMoved = caret != m_caret;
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
        }
        // A screen reader reads where the caret went, selecting or not.
        if (caretMoved) {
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
    if (mode == QTextCursor::KeepAnchor) offerSelection();
}

// --- Clipboard and menu ----------------------------------------------------------

void TextBox::selectAll() {
    setCaret(length(), 0);
    offerSelection();
}

void TextBox::offerSelection() {
    if (selLength() > 0 && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

bool TextBox::editAsUser(int from, int to, const QString &text) {
    if (m_locked) return false;
    from = snapped(std::clamp(from, 0, length()), false);
    to = snapped(std::clamp(to, from, length()), true);
    handleAsEdit(KeyEdit::None, [&] {
        setCaret(to, from);
        replaceSelection(::fromDisplay(text));
    });
    ensureCursorVisible();
    return true;
}

QRectF TextBox::characterRect(int position) const {
    // A line break has no width, as in Qt's own text box.
    position = std::clamp(position, 0, length());
    const int line = m_lines.lineOf(position);
    const qreal width = position < m_lines.lineEnd(line) ? lineX(position + 1) - lineX(position) : 0;
    return {textLeft() + lineX(position), lineTop(line), width, lineHeight(line)};
}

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
