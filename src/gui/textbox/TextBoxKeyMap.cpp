/*
 * Finds the action of a key event by scanning one ordered table with QKeyEvent::matches, so the
 * platform's standard key bindings decide which row a press hits. Small builders fill Move, Page
 * and Erase rows, leaving the other fields at their defaults. The block keys map to line start and
 * end, the same moves as the line keys.
 */
#include "textbox/TextBoxKeyMap.h"

#include <QKeyEvent>

namespace {

using K = QKeySequence;
using A = KeyAction;
using M = QTextCursor;

A move(K::StandardKey key, M::MoveOperation operation, bool select) { return {key, A::Kind::Move, operation, select}; }
// A page row reuses the move field only for its direction, Up or Down.
A page(K::StandardKey key, M::MoveOperation direction, bool select) { return {key, A::Kind::Page, direction, select}; }
// Erase rows never move or select; only their reach tells them apart.
A erase(K::StandardKey key, A::Reach reach) { return {key, A::Kind::Erase, M::NoMove, false, reach}; }

// The first row that matches wins: the clipboard keys come before the erases
// (Shift+Delete is Cut).
const A kKeyMap[] = {
    {K::Copy, A::Kind::Copy},
    {K::Cut, A::Kind::Cut},
    {K::Paste, A::Kind::Paste},
    {K::SelectAll, A::Kind::SelectAll},
    {K::Undo, A::Kind::Undo},
    {K::Redo, A::Kind::Redo},
    move(K::MoveToNextChar, M::Right, false),
    move(K::MoveToPreviousChar, M::Left, false),
    move(K::SelectNextChar, M::Right, true),
    move(K::SelectPreviousChar, M::Left, true),
    move(K::MoveToNextWord, M::NextWord, false),
    move(K::MoveToPreviousWord, M::PreviousWord, false),
    move(K::SelectNextWord, M::NextWord, true),
    move(K::SelectPreviousWord, M::PreviousWord, true),
    move(K::MoveToNextLine, M::Down, false),
    move(K::MoveToPreviousLine, M::Up, false),
    move(K::SelectNextLine, M::Down, true),
    move(K::SelectPreviousLine, M::Up, true),
    move(K::MoveToStartOfLine, M::StartOfLine, false),
    move(K::MoveToEndOfLine, M::EndOfLine, false),
    move(K::SelectStartOfLine, M::StartOfLine, true),
    move(K::SelectEndOfLine, M::EndOfLine, true),
    move(K::MoveToStartOfBlock, M::StartOfLine, false),
    move(K::MoveToEndOfBlock, M::EndOfLine, false),
    move(K::SelectStartOfBlock, M::StartOfLine, true),
    move(K::SelectEndOfBlock, M::EndOfLine, true),
    move(K::MoveToStartOfDocument, M::Start, false),
    move(K::MoveToEndOfDocument, M::End, false),
    move(K::SelectStartOfDocument, M::Start, true),
    move(K::SelectEndOfDocument, M::End, true),
    page(K::MoveToNextPage, M::Down, false),
    page(K::MoveToPreviousPage, M::Up, false),
    page(K::SelectNextPage, M::Down, true),
    page(K::SelectPreviousPage, M::Up, true),
    erase(K::Backspace, A::Reach::PreviousCharacter),
    erase(K::Delete, A::Reach::NextCharacter),
    erase(K::DeleteStartOfWord, A::Reach::PreviousWord),
    erase(K::DeleteEndOfWord, A::Reach::NextWord),
};

} // namespace

// Returns a pointer into the static table, so it stays valid for the program's life and callers
// can compare or keep it.
const KeyAction *keyActionOf(const QKeyEvent *e) {
    for (const KeyAction &a : kKeyMap)
        if (e->matches(a.key)) return &a;
    // Shift+Backspace erases as Backspace does.
    if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier))
        for (const KeyAction &a : kKeyMap)
            if (a.key == K::Backspace) return &a;
    return nullptr;
}
