#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>

class Counters;
class FindState;
class FindWindow;

// "&Hľadať" (F7): opens the find window, or brings forward the one open.
class FindCommand : public QObject {
    Q_OBJECT
public:
    FindCommand(const AppContext &context, FindState &state, Counters &counters);

    void mnuFind_Click();

private:
    AppContext m_ctx;
    FindState &m_state;
    Counters &m_counters;
    QPointer<FindWindow> m_najst;
};
