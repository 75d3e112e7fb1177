#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>

class Tipy;

// The commands that open the auxiliary windows. Each window is modeless and
// kept in a QPointer: a window already open is only brought forward.
class DialogCommands : public QObject {
    Q_OBJECT
public:
    explicit DialogCommands(const AppContext &context);

    // "&Viete, že...": the tips window.
    void mnuTipy_Click();

    // The open tips window, if any.
    Tipy *tipy() const;

private:
    AppContext m_ctx;
    QPointer<Tipy> m_tipy;
};
