#pragma once

#include "app/RecordedText.h"
#include "textbox/TextSplice.h"

#include <QTime>

#include <string>

// What the running program keeps besides its options: whether startup has
// applied the stored options, when it started, and the text as the last
// text-change step recorded it.
class Session {
public:
    // Startup has applied every stored option; from now on commands report
    // their own failures (a missing skin picture, for one).
    bool startupDone() const { return m_startupDone; }
    void setStartupDone() { m_startupDone = true; }

    // `startTime`: the time the program started.
    const QTime &startTime() const { return m_startTime; }
    void setStartTime(const QTime &time) { m_startTime = time; }

    // `tex`: the text box as the last text-change step recorded it; failures put it back.
    const std::string &tex() const { return m_tex.text(); }
    // Set ahead of a change, so that the change is not taken for a typed character.
    void setTex(std::string text) { m_tex.set(std::move(text)); }
    // The text box changed; recordTex() takes the changes in.
    void noteTextChange(const TextSplice &splice) { m_tex.note(splice); }
    void recordTex(const std::string &current) { m_tex.take(current); }

private:
    bool m_startupDone = false;
    QTime m_startTime;
    RecordedText m_tex;
};
