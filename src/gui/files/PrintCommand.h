#pragma once

#include "app/AppContext.h"

#include <QObject>

// "Vy&tlačiť" (Ctrl+T): the whole text of the text box on the printer, in
// the text box's font.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    explicit PrintCommand(const AppContext &context);

    void mnuPrint_Click();

private:
    AppContext m_ctx;
};
