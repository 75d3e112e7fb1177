#pragma once

#include <QObject>
#include <QPointer>

class Form1;
class Tipy;

// The commands that open the auxiliary windows. Each window is modeless and
// kept in a QPointer: a window already open is only brought forward.
class DialogCommands : public QObject {
    Q_OBJECT
public:
    explicit DialogCommands(Form1 &form);

    // "&Viete, že...": the tips window.
    void mnuTipy_Click();

    // The open tips window, if any.
    Tipy *tipy() const;

private:
    Form1 &m_form;
    QPointer<Tipy> m_tipy;
};

void installDialogCommands(Form1 &form);
