#pragma once

#include "app/AppContext.h"

#include <QObject>

// "&Uložiť" (Ctrl+U) and "Uložiť &ako...": the text of the text box into a
// text file (TextSaver). Save writes to the save path `saveTarget` without asking
// once there is one; Save as always asks.
class FileSaving : public QObject {
    Q_OBJECT
public:
    explicit FileSaving(const AppContext &context);

    void mnuSave_Click();
    void mnuSaveAs_Click();

private:
    AppContext m_ctx;
};
