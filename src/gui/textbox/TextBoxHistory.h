#pragma once

#include "textbox/TextSplice.h"

// The box's one step of undo: the last change, or the run of typing (of
// Backspace, of Delete) that the user made without moving the caret between.
// It holds the change alone, so a typed character costs the same in a short
// text and a long one.
class TextBoxHistory {
public:
    // What made a change, for joining runs.
    enum class Kind { None, Typing, Backspace, Delete };

    // A change was made: one of the user's typing that follows on from the
    // open run of its kind joins it; anything else becomes the step.
    void record(const TextSplice &change, Kind kind);
    // The caret moved or something else came between: the next change starts anew.
    void endRun() { m_runOpen = false; }

    bool hasStep() const { return m_hasStep; }
    // The change the step takes back (applied to the text now, reverted by undo).
    const TextSplice &step() const { return m_step; }
    // The step was undone; `redo` brings it back, as the next undo.
    void undone(TextSplice redo);
    void forget();

private:
    bool join(const TextSplice &change);

    TextSplice m_step;
    bool m_hasStep = false;
    bool m_runOpen = false; // the step is a run the next change of its kind may join
    Kind m_runKind = Kind::None;
};
