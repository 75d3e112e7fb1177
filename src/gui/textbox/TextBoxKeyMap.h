#pragma once

#include <QKeySequence>
#include <QTextCursor>

class QKeyEvent;

// What a key does in the box, one row per key. The one table says which keys
// are the box's own (taken before the window's shortcuts), what each does,
// and which of its edits join a run that one undo takes back.
struct KeyAction {
    enum class Kind { Copy, Cut, Paste, SelectAll, Undo, Redo, Move, Page, Erase };
    // How far an erase reaches from the caret when nothing is selected.
    enum class Reach { PreviousCharacter, NextCharacter, PreviousWord, NextWord };

    QKeySequence::StandardKey key;
    Kind kind;
    QTextCursor::MoveOperation move = QTextCursor::NoMove; // Move; Page: Up or Down
    bool select = false;                                   // Move, Page: the anchor stays
    Reach reach = Reach::PreviousCharacter;                // Erase
};

// The row of a key event, or none: typed text and Enter are typing, other
// keys are not the box's.
const KeyAction *keyActionOf(const QKeyEvent *e);
