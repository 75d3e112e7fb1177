#pragma once

#include "app/AppContext.h"

#include <QObject>

// Letter case of the whole text (mnuP, alternating between capitals and
// small letters) and of the selection (mnuVyb, mnuVyb2), by the code page's
// letter pairs.
class CaseCommands : public QObject {
    Q_OBJECT
public:
    explicit CaseCommands(const AppContext &context);

    void mnuP_Click();
    void mnuVyb_Click();
    void mnuVyb2_Click();

    // Whether mnuP makes capitals next (it starts so at every run).

    static const QString kToCapitals; // "Zmeniť &všetky písmená na VEĽKÉ"
    static const QString kToSmall;    // "Zmeniť &všetky písmená na malé"

private:
    AppContext m_ctx;
    bool m_capitalsNext = true;
};
