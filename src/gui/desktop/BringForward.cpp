#include "desktop/BringForward.h"

#include <QWidget>

void bringForward(QWidget &window, const QByteArray &activationToken) {
    // Qt's Wayland plugin sends the token in this variable with the next
    // activation request; a compositor refuses activation without one.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
