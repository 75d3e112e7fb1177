#pragma once

#include "platform/Platform.h"

// The busy pointer over the main window for as long as a command works; the
// normal pointer comes back at off() or, whatever way the command ends, when
// this goes out of scope.
class BusyPointer {
public:
    explicit BusyPointer(Platform &platform) : m_platform(platform) {}
    ~BusyPointer() { off(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    void on() {
        if (m_on) return;
        m_platform.setBusy(true);
        m_on = true;
    }
    void off() {
        if (!m_on) return;
        m_platform.setBusy(false);
        m_on = false;
    }

private:
    Platform &m_platform;
    bool m_on = false;
};
