#pragma once

#include "app/AppContext.h"

#include <QObject>

#include <string>

// The welcome option, "Zobrazovať &privítanie po spustení": the greeting
// the text box shows at startup and after the reset.
class Welcome : public QObject {
    Q_OBJECT
public:
    explicit Welcome(const AppContext &context);

    void mnuHlaska_Click();

    // With the option on (a stored 1; any other number turns it off) puts
    // the welcome text into the box, and says whether it did; the check mark
    // follows.
    static bool show(const AppContext &context);

private:
    AppContext m_ctx;
};

// "Dnes je: <date>" CR LF "Vítaj v programe Zakrutnik. ..." as code page bytes.
std::string welcomeText();
