#pragma once

#include "app/AppContext.h"

// The one question before a command replaces or drops a text that is in no
// file: "Text nie je uložený. Uložiť ho?" with "Áno" (save as "&Uložiť"
// does, then go on), "Nie" (go on) and "Zrušiť" (stop). The welcome text as
// the program put it, an empty box, a text just opened or saved (also after
// coding it) never ask.
class UnsavedTextGuard {
public:
    explicit UnsavedTextGuard(const AppContext &context) : m_ctx(context) {}

    // True when the command may go on: nothing would be lost, or the user
    // answered "Nie", or "Áno" and the text was saved. "Zrušiť", and a save
    // that was cancelled or failed, answer false.
    bool mayDiscard();

    // The box holds text that no file holds.
    bool unsaved() const;

    // For a desktop session that ends: asks only when the session lets the
    // program talk to the user (`mayAsk`); true when the session may end.
    bool maySessionEnd(bool mayAsk);

private:
    AppContext m_ctx;
};
