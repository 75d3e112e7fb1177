#pragma once

#include <QByteArray>

class QWidget;

// Brings a window in front of the others and gives it the focus, as far as
// the desktop lets a program do that: on Wayland with the activation token
// of the start that asked for it, on X11 with the usual raise and activate.
void bringForward(QWidget &window, const QByteArray &activationToken);
