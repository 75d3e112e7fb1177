#pragma once

#include "app/AppContext.h"

#include <QObject>

// Removing the length and softening marks ("dĺžne a mäkčene") from the whole
// text (mnuDiak) or from the selection, which stays selected (mnuDiak2).
class DiacriticsCommands : public QObject {
    Q_OBJECT
public:
    explicit DiacriticsCommands(const AppContext &context);

    void mnuDiak_Click();
    void mnuDiak2_Click();

private:
    AppContext m_ctx;
};
