// The box's keys and the input method.

#include "textbox/TextBox.h"

#include "textbox/Cp1250Text.h"
#include "textbox/TextBoxKeyMap.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

// How much of a long line an input method sees on either side of the caret.
constexpr int kSurroundingBytes = 256;

// A key's text that types: a printable character or a tab; a character
// beyond the 16-bit range (a surrogate) too, which the code page lacks.
bool isTypedText(const QString &text) {
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    return c.isPrint() || c.isSurrogate() || c == QLatin1Char('\t');
}

} // namespace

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
        // The box's own keys are the box's, not a shortcut's: typed text
        // and the keys of its key map.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool typed = isTypedText(key->text()) &&
                           (modifiers == Qt::NoModifier || modifiers == (Qt::ControlModifier | Qt::AltModifier));
        if (typed || keyActionOf(key)) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

TextBox::KeyEdit TextBox::keyEditOf(const QKeyEvent *e) {
    // Typing, Backspace and Delete join runs; everything else (cut, paste,
    // the word deletions) is a step of its own.
    if (const KeyAction *action = keyActionOf(e)) {
        if (action->kind != KeyAction::Kind::Erase) return KeyEdit::None;
        switch (action->reach) {
        case KeyAction::Reach::PreviousCharacter: return KeyEdit::Backspace;
        case KeyAction::Reach::NextCharacter: return KeyEdit::Delete;
        default: return KeyEdit::None;
        }
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyEdit::None;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return KeyEdit::Typing;
    const QString text = e->text();
    const bool typed = !text.isEmpty() && (text.at(0).unicode() >= 0x20 || text.at(0) == QLatin1Char('\t'));
    return typed ? KeyEdit::Typing : KeyEdit::None;
}

void TextBox::handleAsEdit(KeyEdit edit, const std::function<void()> &handle) {
    const int caret = m_caret;
    const int anchor = m_anchor;
    const std::uint64_t changes = m_changes;
    m_keyEdit = edit;
    m_inUserEdit = true;
    handle();
    m_inUserEdit = false;
    m_keyEdit = KeyEdit::None;
    // A key that moved the caret or the selection without changing the text
    // (arrows, Home, Shift+arrows) ends the run.
    if (m_changes == changes && (m_caret != caret || m_anchor != anchor)) endRun();
}

void TextBox::keyPressEvent(QKeyEvent *e) {
    handleAsEdit(keyEditOf(e), [this, e] { handleKey(e); });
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
    if (select) offerSelection();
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
    if (const KeyAction *action = keyActionOf(e)) {
        doKey(*action);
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

void TextBox::doKey(const KeyAction &action) {
    using Kind = KeyAction::Kind;
    switch (action.kind) {
    case Kind::Copy: return copy();
    case Kind::Cut: return cut();
    case Kind::Paste: return paste();
    case Kind::SelectAll: return selectAll();
    case Kind::Undo:
        if (!m_locked) undoLastChange(); // nothing while undo is forbidden
        return;
    case Kind::Redo: return; // undo again is the redo
    case Kind::Move:
        return moveCursor(action.move, action.select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    case Kind::Page: return movePage(action.move == QTextCursor::Down, action.select);
    case Kind::Erase: break;
    }
    if (m_locked) return;
    if (selLength() > 0) {
        removeSelection();
    } else {
        using Reach = KeyAction::Reach;
        const int from = action.reach == Reach::PreviousCharacter ? previousPosition(m_caret)
                         : action.reach == Reach::PreviousWord    ? previousWord(m_caret)
                                                                  : m_caret;
        const int to = action.reach == Reach::NextCharacter ? nextPosition(m_caret)
                       : action.reach == Reach::NextWord    ? nextWord(m_caret)
                                                            : m_caret;
        if (to > from) splice(from, to - from, {}, from);
    }
    ensureCursorVisible();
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
