#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Keeps a fixed-size top-level window out of the maximised and full-screen
// states, whoever asks for them: a desktop shortcut, another program, or a
// window decoration drawn by Qt itself, whose maximise button is there
// whatever the window says.
//
// On X11 the request is simply taken back. On Wayland that is not enough:
// once a client has asked to be maximised, the compositor configures it to
// the screen's size, and a surface committed at any other size in that state
// is a protocol error that ends the program. Qt's plugin asks at once and
// cannot be stopped before it does, so the window is let grow to the
// compositor's size until the compositor has applied the state, then asks to
// be restored, and gets its fixed size back once it is.
class FixedWindowSize : public QObject {
    Q_OBJECT
public:
    // Watches `window` (a top-level widget with a fixed size) from now on.
    explicit FixedWindowSize(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindowHandle();
    void onStateRequested(Qt::WindowState state);
    void onStateApplied();
    void restoreState();

    QWidget &m_window;
    QPointer<QWindow> m_handle;
    // Wayland: the size limits are let go while the compositor applies a
    // state the window asked for; they come back when it is restored.
    bool m_limitsReleased = false;
};
