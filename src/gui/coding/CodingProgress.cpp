/*
 * Moves the main window's progress bar for the coders, directly or through progress functions that
 * hold the bar's pointer and must not outlive it.
 */
#include "coding/CodingProgress.h"

#include <QProgressBar>

void CodingProgress::set(int minimum, int maximum, int value) {
    // The range goes first so that setting the value is not clamped to the old range.
    m_bar->setRange(minimum, maximum);
    m_bar->setValue(value);
}

void CodingProgress::setValue(int value) { m_bar->setValue(value); }

zk::ProgressFn CodingProgress::rising() const {
    // The position is cast to int, so the bar's range must be set to fit the text length.
    return [bar = m_bar](std::size_t position) { bar->setValue(static_cast<int>(position)); };
}

zk::ProgressFn CodingProgress::falling() const {
    // For example, with a maximum of 1000 and position 250 the bar shows 750, reaching the minimum
    // at the end.
    return [bar = m_bar](std::size_t position) { bar->setValue(bar->maximum() - static_cast<int>(position)); };
}
