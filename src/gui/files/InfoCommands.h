#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>

class info;

// "I&nformácie" (F4), the information window, and the click on the
// last-file line, which shows its whole caption.
class InfoCommands : public QObject {
    Q_OBJECT
public:
    explicit InfoCommands(const AppContext &context);

    void mnuInfo_Click();
    void Label2_Click();

    // The open information window, if any.
    info *window() const;

private:
    AppContext m_ctx;
    QPointer<info> m_info;
};
