#pragma once

#include "app/AppContext.h"
#include "coding/XorCodeFile.h"

#include <QObject>

class AutoCoding;

// Runs after every change of the text box, whoever made it, and again,
// nested, when it changes the text itself: keeps the whole-text commands
// enabled, refreshes the counters, codes a typed character, holds the text
// box to its limit, mirrors an Xor-coded text into the code file and records
// the text in tex.
class TextChangeStep : public QObject {
    Q_OBJECT
public:
    TextChangeStep(const AppContext &context, AutoCoding &autoCoding);

    void run();

Q_SIGNALS:
    // The counters under the text box are due for a refresh (the text tools
    // own them).
    void countersDue();

private:
    void setWholeTextCommands();

    AppContext m_ctx;
    AutoCoding &m_autoCoding;
    const XorCodeFile m_codeFile;
};
