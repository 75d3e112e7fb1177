#pragma once

#include <QObject>

class Form1;

// The nine skins: a picture from the program's folder as the main window's
// background and eleven colours kept in Form1's farba_* variables, which the
// auxiliary windows read when they open (see WindowSkin).
class Skins : public QObject {
    Q_OBJECT
public:
    explicit Skins(Form1 &form);

    // Click of mnuSk1 .. mnuSk9: chooses and applies skin n.
    void mnuSk_Click(int n);
    // Applies the skin's colours to the main window; stored custom text-box
    // colours win over the skin's.
    void fskin();
    // "Pôvodné &farby skinu": the skin's text-box colours again, for good.
    void mnuPovSK_Click();

private:
    Form1 &m_form;
};
