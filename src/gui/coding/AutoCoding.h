#pragma once

#include "app/AppContext.h"

#include <QObject>

#include <string>

// Automatic ASCII coding while typing (mnuAuto): switching it on with a code
// and off again, and coding one typed character, which the text-change step
// asks for after every change.
class AutoCoding : public QObject {
    Q_OBJECT
public:
    explicit AutoCoding(const AppContext &context);

    void mnuAuto_Click();

    // Codes the character just typed, when automatic coding is on and the
    // change made the text exactly one character longer than tex. False when
    // the character had to be dropped: the text-change step then ends.
    bool codeTypedCharacter();

    // "Dnes je: <date>!" CR LF "Vítaj v mojom programe Zakrutnik. ..." as code page bytes.
    static std::string greeting();

private:
    void switchOn();
    void switchOff();
    void setMenus(bool on);

    AppContext m_ctx;
};
