#include "window/FixedWindowSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {
constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
} // namespace

FixedWindowSize::FixedWindowSize(QWidget &window) : QObject(&window), m_window(window) {
    m_window.installEventFilter(this);
    if (m_window.windowHandle()) watchWindowHandle();
}

bool FixedWindowSize::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_window) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) watchWindowHandle();
    } else if (watched == m_handle && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
        // The window system's own report: the state is in force there now.
        onStateApplied();
    }
    return QObject::eventFilter(watched, event);
}

void FixedWindowSize::watchWindowHandle() {
    QWindow *handle = m_window.windowHandle();
    if (!handle || handle == m_handle) return;
    if (m_handle) m_handle->removeEventFilter(this);
    m_handle = handle;
    handle->installEventFilter(this);
    // Connected directly: on Wayland the request has just been queued for the
    // compositor, and the size limits must be let go before its answer.
    connect(handle, &QWindow::windowStateChanged, this, &FixedWindowSize::onStateRequested);
}

void FixedWindowSize::onStateRequested(Qt::WindowState state) {
    if (!(state & kLargeStates)) return;
    if (!onWayland()) {
        QMetaObject::invokeMethod(this, &FixedWindowSize::restoreState, Qt::QueuedConnection);
        return;
    }
    if (!m_limitsReleased && m_handle) {
        m_limitsReleased = true;
        m_handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
}

void FixedWindowSize::onStateApplied() {
    if (!m_handle) return;
    if (m_handle->windowStates() & kLargeStates) {
        // Asking to be restored before this would not reach the compositor:
        // Qt only sends what differs from the state in force.
        QMetaObject::invokeMethod(this, &FixedWindowSize::restoreState, Qt::QueuedConnection);
    } else if (m_limitsReleased) {
        // Restored and back at the normal size: the window is fixed again.
        m_limitsReleased = false;
        m_handle->setMaximumSize(m_window.maximumSize());
    }
}

void FixedWindowSize::restoreState() {
    if (m_window.windowState() & kLargeStates) m_window.setWindowState(m_window.windowState() & ~kLargeStates);
}
