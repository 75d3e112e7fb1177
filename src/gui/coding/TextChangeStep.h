#pragma once

#include "coding/XorCodeFile.h"

#include <QObject>

class AutoCoding;
class Form1;

// Runs after every change of the text box, whoever made it, and again,
// nested, when it changes the text itself: keeps the whole-text commands
// enabled, refreshes the counters, codes a typed character, holds the text
// box to its limit, mirrors an Xor-coded text into the code file and records
// the text in tex.
class TextChangeStep : public QObject {
    Q_OBJECT
public:
    TextChangeStep(Form1 &form, AutoCoding &autoCoding);

    void run();

private:
    void setWholeTextCommands();
    void showCounters();

    Form1 &m_form;
    AutoCoding &m_autoCoding;
    const XorCodeFile m_codeFile;
};
