#pragma once

#include "textbox/TextBoxGlyphs.h"
#include "textbox/TextBoxLines.h"
#include "textbox/TextSplice.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QBasicTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QTextCursor>

class QMenu;
class QMimeData;

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The main text box. Its text is code page 1250 bytes and reads back byte for
// byte whatever was set: a CR LF pair is a line break, a lone CR, a lone LF
// and the other control codes are shown as visible symbols (the Unicode
// control pictures). Positions and lengths count bytes, so a line break
// counts as two characters, as everywhere else in the program.
//
// The box is its own view of the bytes: it lays out and paints only the lines
// and characters that are visible, from a table of the font's advances
// (TextBoxGlyphs) summed in chunks (TextBoxLines), so a key costs the same at
// the end of a line of thousands of characters as in a short one. Qt's text
// layout would shape and draw each whole line.
//
// changed() is emitted after every change of the content, whoever made it,
// synchronously; a handler that changes the text gets a nested changed()
// before its own change returns.
class TextBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    const std::string &text() const { return m_bytes; }
    void setText(std::string_view bytes);
    // The whole text replaced at the user's request (deleting the whole
    // text): an edit like typing, so it can be undone.
    void setTextAsEdit(std::string_view bytes) { replaceAll(bytes); }
    int length() const { return static_cast<int>(m_bytes.size()); }

    int selStart() const { return std::min(m_caret, m_anchor); }
    int selLength() const { return std::abs(m_caret - m_anchor); }
    std::string selText() const;
    // Caret to a position, nothing selected.
    void setSelStart(int position);
    // Selects this many characters from the selection start.
    void setSelLength(int length);
    // Replaces the selection (or inserts at the caret); the caret ends after it.
    void setSelText(std::string_view bytes);
    // Where the caret is and where the selection began (equal: nothing selected).
    int caretPosition() const { return m_caret; }
    int anchorPosition() const { return m_anchor; }
    // Selects from `anchor` to `caret`, as the user would by keys or mouse.
    void select(int anchor, int caret);

    // Locked: the user can move the caret, select (mouse and keyboard) and
    // copy but not change the text; the program still can.
    bool locked() const { return m_locked; }
    void setLocked(bool locked);

    // One step of undo over the user's own edits: the text before the last
    // edit comes back, and undoing again brings the edit back. An edit is a
    // run of typing (or of Backspace, or of Delete) that the user did not
    // interrupt by moving the caret, or one paste, cut or other change. Setting
    // the whole text (setText) empties the step, as the program's own changes
    // are not the user's to undo; replacing the selection keeps it.
    bool canUndo() const { return m_canUndo && m_undoAllowed; }
    void undoLastChange();
    // While undo is forbidden (automatic coding is on) neither Ctrl+Z, the
    // context menu nor undoLastChange() undo anything.
    bool undoAllowed() const { return m_undoAllowed; }
    void setUndoAllowed(bool allowed) { m_undoAllowed = allowed; }

    // The box's context menu: undo, cut, copy, paste, delete, select all, in
    // Slovak, showing no key that the window uses for a command of its own.
    // The caller owns it.
    QMenu *createContextMenu();

    // Lines as the box counts them: line breaks plus one.
    int lineCount() const { return m_lines.lineCount(); }

    // Key sequences that belong to the window's menu even while the box has
    // the focus (Ctrl+A inserts a fence marker here, it does not select all).
    void setWindowShortcuts(QList<QKeySequence> shortcuts) { m_windowShortcuts = std::move(shortcuts); }

    // The edit commands of the box, as its keys and context menu give them.
    void selectAll();
    void copy();
    void cut();
    void paste();
    bool canPaste() const;
    // The caret moved as a key moves it (Start, End, line and word moves);
    // KeepAnchor selects.
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    // Scrolls so that the caret is seen.
    void ensureCursorVisible();
    // The caret's rectangle in the viewport.
    QRect cursorRect() const;
    // What painting the caret may touch: its rectangle and a pixel either side.
    QRect caretArea() const;
    // The rectangle of a position's character cell in the viewport, the
    // caret's width wide.
    QRectF positionRect(int position) const;
    // The position nearest to a point of the viewport.
    int positionAt(const QPoint &point) const;
    // The text as shown: a line break as '\n', control codes as their pictures.
    QString toPlainText() const { return toDisplay(m_bytes); }
    // The x of a position from the start of its line, in pixels.
    qreal lineX(int position) const;
    // The line that holds a position; the position of a character counted
    // as shown (a line break as one character).
    int lineOfPosition(int position) const;
    int positionOfOffset(int offset) const;
    // Where a line's characters begin and end (before its line break).
    int lineStart(int line) const { return m_lines.lineStart(std::clamp(line, 0, lineCount() - 1)); }
    int lineEnd(int line) const { return m_lines.lineEnd(std::clamp(line, 0, lineCount() - 1)); }

    // The word or sentence around a position as Qt's own text box finds it
    // (its start and end); it never reaches past the position's line.
    std::pair<int, int> itemAround(int position, QAccessible::TextBoundaryType type) const;

    // The mapping between bytes and the characters shown.
    static QString toDisplay(std::string_view bytes);
    static std::string fromDisplay(const QString &display);

    static constexpr const char *kMimeType = "application/x-zakrutnik-cp1250";
    // Clipboard data for these bytes: byte for byte for this program, plain
    // text with the desktop's line ends for others.
    static QMimeData *mimeDataFor(std::string_view bytes);
    QMimeData *createMimeDataFromSelection() const { return mimeDataFor(selText()); }
    bool canInsertFromMimeData(const QMimeData *source) const;
    // Pasted or dropped data in place of the selection.
    void insertFromMimeData(const QMimeData *source);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    // The content changed by this splice; changed() follows at once.
    void spliced(const TextSplice &splice);
    void changed();
    // A key is pressed in the box, before it takes effect.
    void keyDown(QKeyEvent *e);
    // The mouse moved over the text (with or without a button held).
    void mouseMoved();
    // A pasted or dropped text held this many characters outside the code
    // page; they went in as "?".
    void unknownCharactersPasted(int count);
    // The caret moved or the selection changed.
    void cursorPositionChanged();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void timerEvent(QTimerEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    using Fixed = TextBoxGlyphs::Fixed;

    void replaceAll(std::string_view bytes);
    // The whole text changed by this splice, caret and view to the start.
    void replaceWhole(const TextSplice &change);
    // The one way the text changes: the bytes of [at, at + removed) give way
    // to `inserted`, the caret goes to `caret`, and the change is reported.
    void splice(int at, int removed, std::string_view inserted, int caret);
    void replaceSelection(std::string_view bytes);
    void removeSelection();
    // Moves the caret (and the anchor unless selecting); a move the user's
    // key did not make ends the run of edits.
    void setCaret(int caret, int anchor);
    // A position not inside a CR LF pair: the nearer side, or the given one.
    int snapped(int position, bool forward) const;
    int nextPosition(int position) const;
    int previousPosition(int position) const;
    int nextWord(int position) const;
    int previousWord(int position) const;
    // The word (or run of blanks, or mark) around a position, as Qt's own
    // text box selects it on a double click.
    std::pair<int, int> wordAround(int position) const;
    int lineMove(int position, int lines);
    // The key's caret move, when it is one: the new caret and whether it selects.
    bool moveByKey(QKeyEvent *e);
    // Page Up and Page Down.
    void movePage(bool down, bool select);

    QString withShortcut(const QString &caption, const QKeySequence &keys) const;
    void forgetUndo();

    // Layout of the view.
    void fontChanged();
    // The scroll ranges for the text; after an edit a smaller horizontal
    // range may wait until the typing pauses.
    void updateScrollBars(bool shrinkLater = false);
    int firstLine() const;
    // The top of a line in the viewport (may be outside it), and its height.
    qreal lineTop(int line) const;
    qreal lineHeight(int line) const;
    TextBoxGlyphs::LineMetrics lineMetrics(int line) const;
    // The line at a height of the viewport (the first or last beyond the text).
    int lineAtY(qreal y) const;
    // Paints these lines again (to the end: the last line and below).
    void updateLines(int from, int to);
    qreal textLeft() const;
    int linesOnPage() const;
    void paintLine(QPainter &painter, int line, qreal top, const TextBoxGlyphs::LineMetrics &metrics, int from,
                   int to) const;
    void restartBlink();
    void startAutoScroll(const QPoint &point);
    // A point of the mouse's moved into the view's lines, for selecting.
    QPoint insideView(const QPoint &point) const;
    // Selects from the double-clicked word to the word at a position.
    void selectWordsTo(int position, int x);
    // The input method's text not yet committed goes in as typed.
    void commitPreedit();

    // What the key being handled does to the text, for joining runs.
    enum class KeyEdit { None, Typing, Backspace, Delete };
    static KeyEdit keyEditOf(const QKeyEvent *e);
    // The handling of a key or an input method event, as one edit of this
    // kind: an edit of the same kind that follows on at the caret joins the
    // run, anything else (a caret move too) ends it.
    template <typename Handle> void handleAsEdit(KeyEdit edit, Handle &&handle);
    void handleKey(QKeyEvent *e);
    void handleInputMethod(QInputMethodEvent *e);
    void typeText(const QString &typed);
    void endRun() { m_runOpen = false; }
    // Joins the change to the open run of its kind; false when it does not follow on.
    bool joinRun(const TextSplice &splice);

    std::string m_bytes; // the content
    TextBoxGlyphs m_glyphs;
    TextBoxLines m_lines;
    int m_caret = 0;
    int m_anchor = 0;
    Fixed m_goalX = -1; // the x an up or down move keeps, while it lasts
    qreal m_pageY = 0; // the caret's height in the view that paging keeps, while it lasts
    bool m_pageYValid = false;
    bool m_locked = false;

    TextSplice m_undo; // the last change, taken back by undo
    bool m_canUndo = false;
    KeyEdit m_keyEdit = KeyEdit::None; // the edit the user's key is making now
    bool m_inUserEdit = false;         // a key or input method event is being handled
    bool m_runOpen = false;            // m_undo is a run the next edit of its kind may join
    KeyEdit m_runKind = KeyEdit::None;
    std::uint64_t m_changes = 0; // changes of the text so far
    bool m_undoAllowed = true;
    QList<QKeySequence> m_windowShortcuts;

    // The caret's blinking, the mouse's selecting and dragging.
    QBasicTimer m_blink;
    bool m_caretShown = true;
    QBasicTimer m_autoScroll;
    QBasicTimer m_shrinkRange;
    QPoint m_lastMouse;
    bool m_selecting = false;
    bool m_selectingWords = false;
    std::pair<int, int> m_firstWord{0, 0};
    bool m_mayDrag = false;
    QPoint m_pressedAt;
    QBasicTimer m_tripleClick; // a press while it runs, near the double click, selects the line
    QPoint m_doubleClickedAt;
    int m_dropCaret = -1; // where a drag over the box would drop
    QString m_preedit;    // the input method's text not yet committed
};
