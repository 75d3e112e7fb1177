/*
 * Keeps one undo step and merges user edits of the same kind into it: record either extends the
 * open run through join or replaces the step.
 */
#include "textbox/TextBoxHistory.h"

#include <utility>

void TextBoxHistory::record(const TextSplice &change, Kind kind) {
    // Kind::None never joins and never opens a run.
    if (kind != Kind::None && m_runOpen && m_runKind == kind && join(change)) return;
    m_step = change;
    m_hasStep = true;
    m_runOpen = kind != Kind::None;
    m_runKind = kind;
}

void TextBoxHistory::undone(TextSplice redo) {
    m_step = std::move(redo);
    m_hasStep = true;
    m_runOpen = false;
}

void TextBoxHistory::forget() {
    m_step = {};
    m_hasStep = false;
    m_runOpen = false;
}

bool TextBoxHistory::join(const TextSplice &change) {
    TextSplice &run = m_step;
    switch (m_runKind) {
    case Kind::Typing: // more characters after the run's
        // Typing at 5 inserted "ab", so the next join needs at == 7.
        if (!change.removed.empty() || change.at != run.at + run.inserted.size()) return false;
        run.inserted += change.inserted;
        return true;
    case Kind::Backspace: // characters before the run's
        // A run removing "c" at 5 joined by a removal of "b" at 4 becomes at 4, removed "bc".
        if (!change.inserted.empty() || !run.inserted.empty() || change.at + change.removed.size() != run.at)
            return false;
        run.at = change.at;
        run.removed.insert(0, change.removed);
        return true;
    case Kind::Delete: // characters after the run's, at the same place
        // Forward deletes keep the position and append what they remove.
        if (!change.inserted.empty() || !run.inserted.empty() || change.at != run.at) return false;
        run.removed += change.removed;
        return true;
    case Kind::None: break;
    }
    return false;
}
