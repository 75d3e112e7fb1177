#pragma once

#include "app/AppContext.h"

#include <QObject>

// Permission to type into encoded text (mnuText): a stored option that locks
// or unlocks the text box of an encoded text.
class TypingPermission : public QObject {
    Q_OBJECT
public:
    explicit TypingPermission(const AppContext &context);

    void mnuText_Click();

private:
    AppContext m_ctx;
};
