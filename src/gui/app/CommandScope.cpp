/*
 * Tracks a command's busy pointer and whether it is done, so the platform's busy state changes
 * only on real transitions and the status callback and bar reset run at most once.
 */
#include "app/CommandScope.h"

#include "platform/Platform.h"

#include <QProgressBar>

CommandScope::CommandScope(Platform &platform, QProgressBar &bar, std::function<void()> restoreStatus)
    : m_platform(platform), m_bar(bar), m_restoreStatus(std::move(restoreStatus)) {}

CommandScope::~CommandScope() { restore(); }

void CommandScope::busy() {
    // Repeated busy() calls reach the platform once; idle() likewise.
    if (m_busy) return;
    m_platform.setBusy(true);
    m_busy = true;
}

void CommandScope::idle() {
    if (!m_busy) return;
    m_platform.setBusy(false);
    m_busy = false;
}

void CommandScope::finish() {
    idle();
    m_done = true;
}

void CommandScope::restore() {
    // After finish() or an earlier restore(), only the pointer is put back, so the destructor's
    // restore() leaves the status line and bar alone.
    if (m_done) {
        idle();
        return;
    }
    m_done = true;
    if (m_restoreStatus) m_restoreStatus();
    idle();
    if (m_barTaken) m_bar.setValue(0);
}
