#pragma once

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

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
