#pragma once

#include "app/AppContext.h"

#include <QObject>

// The nine skins: a picture from the program's folder as the main window's
// background and eleven colours, kept in the skin state, which the auxiliary
// windows read when they open (see WindowSkin).
class Skins : public QObject {
    Q_OBJECT
public:
    explicit Skins(const AppContext &context);

    // Click of mnuSk1 .. mnuSk9: chooses and applies skin n.
    void mnuSk_Click(int n);
    // Applies the skin's colours to the main window; stored custom text-box
    // colours win over the skin's.
    void fskin();
    // "Pôvodné &farby skinu": the skin's text-box colours again, for good.
    void mnuPovSK_Click();

private:
    AppContext m_ctx;
};
