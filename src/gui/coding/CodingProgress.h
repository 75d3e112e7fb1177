#pragma once

#include "core/coding_types.h"

class QProgressBar;

// The progress bar of the main window as the coders move it. The coders
// report every few thousand characters, so the bar repaints a handful of
// times per run, not per character.
class CodingProgress {
public:
    explicit CodingProgress(QProgressBar *bar) : m_bar(bar) {}

    // Range and value together (the bar forgets its value when the range
    // leaves it out).
    void set(int minimum, int maximum, int value);
    void setValue(int value);

    // Encoding: the bar rises with the position reached.
    zk::ProgressFn rising() const;
    // Decoding: the bar falls from its maximum as the position grows.
    zk::ProgressFn falling() const;

private:
    QProgressBar *m_bar;
};
