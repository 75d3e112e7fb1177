#pragma once

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

// A window shown before its parent window is on the screen (the tips at
// start-up) is shown once more right after the parent is: a desktop keeps a
// window above its parent only when the parent was there first (on Wayland
// the link is made when the window's surface is made), else it stays behind.
class ReopenWhenParentShows : public QObject {
public:
    ReopenWhenParentShows(QWidget &window, QWidget &parent) : QObject(&window), m_window(window) {
        parent.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            // The parent gets its surface after its show event, so the window
            // is shown again from the event loop.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window.isVisible()) {
                        m_window.hide();
                        m_window.show();
                    }
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget &m_window;
};

// Opens a modeless auxiliary window kept in `window`: a window already open
// is only brought forward; otherwise `create` makes a new one (its load
// step), which is shown and is deleted when it is closed.
template <class Window, class Create>
Window *showModeless(QPointer<Window> &window, Create create) {
    if (window) {
        window->raise();
        window->activateWindow();
        return window;
    }
    window = create();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (QWidget *parent = window->parentWidget(); parent && !parent->isVisible())
        new ReopenWhenParentShows(*window, *parent);
    return window;
}

// Places a window that is about to open in the middle of the screen the main
// window `form` is on.
inline void centreOnScreen(QWidget &window, const QWidget &form) {
    if (const QScreen *screen = form.screen()) {
        QRect frame(QPoint(), window.sizeHint());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}
