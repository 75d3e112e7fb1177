#pragma once

#include "app/AppContext.h"

#include <QObject>

// The small editing commands of "Úp&ravy": undo, the time and the date,
// copying, deleting and selecting the whole text.
class EditCommands : public QObject {
    Q_OBJECT
public:
    explicit EditCommands(const AppContext &context);

    void mnuSpat_Click();
    void mnuCas_Click();
    void mnuDatum_Click();
    void mnuCopy_Click();
    void mnuDelete_Click();
    void mnuCely_Click();

private:
    AppContext m_ctx;
};
