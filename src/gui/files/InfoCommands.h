#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>

class InfoWindow;

// "I&nformácie" (F4), the information window, and the click on the
// last-file line, which shows its whole caption.
class InfoCommands : public QObject {
    Q_OBJECT
public:
    explicit InfoCommands(const AppContext &context);

    void mnuInfo_Click();
    void lastFileLineClicked();

    // The open information window, if any.
    InfoWindow *window() const;

private:
    AppContext m_ctx;
    QPointer<InfoWindow> m_info;
};
