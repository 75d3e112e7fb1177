#pragma once

#include "textbox/TextSplice.h"

#include <string>
#include <vector>

// A copy of a text that changes in small steps, taken again and again: the
// changes since the last taking are noted as they happen and made in the copy
// when it is taken, so that taking it after a typed character costs as much as
// that character, not the whole text.
class RecordedText {
public:
    const std::string &text() const { return m_text; }

    // Set outright, whatever the text is now; the next taking copies the text whole.
    void set(std::string text) {
        m_text = std::move(text);
        m_pending.clear();
        m_copyWhole = true;
    }

    // The followed text changed.
    void note(const TextSplice &splice) {
        if (m_copyWhole) return;
        // Changes that are never taken (a code file that cannot be written)
        // are not kept without end: the next taking copies the text instead.
        if (m_pending.size() >= kMostPending) {
            m_pending.clear();
            m_copyWhole = true;
            return;
        }
        m_pending.push_back(splice);
    }

    // The copy becomes `current`, the followed text as it stands now.
    void take(const std::string &current) {
        bool followed = !m_copyWhole;
        for (const TextSplice &s : m_pending) {
            followed = followed && s.fitsIn(m_text);
            if (followed) s.applyTo(m_text);
        }
        m_pending.clear();
        m_copyWhole = false;
        // Should a change have escaped noting, its length tells at least.
        if (!followed || m_text.size() != current.size()) m_text = current;
    }

private:
    static constexpr std::size_t kMostPending = 64;
    std::string m_text;
    std::vector<TextSplice> m_pending;
    bool m_copyWhole = false;
};
