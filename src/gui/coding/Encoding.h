#pragma once

#include "coding/XorCodeFile.h"

#include <QObject>

#include <string>

class BusyPointer;
class CodingProgress;
class Form1;

// Encoding (mnuZakódovať, F2): asks for a code and codes the text box with
// the method in force. Mode 1 puts the coded text into the text box and
// enters the encoded state; mode 2 saves it to a file of the user's choice.
class Encoding : public QObject {
    Q_OBJECT
public:
    Encoding(Form1 &form);

    void mnuZakodovat_Click();

private:
    // How a run can fail once the code is accepted.
    enum class Failure {
        CannotEncode,   // a shifted code outside 1..255
        Overflow,       // a number too large for the coder
        CodeFileFailed, // the Xor code file could not be written
        Other,          // a file dialog cancelled or a file not written
    };

    void fail(Failure failure, BusyPointer &busy, CodingProgress &progress);
    void saveCodedFile(const std::string &coded, BusyPointer &busy, CodingProgress &progress);
    void enterEncodedState();

    Form1 &m_form;
    const XorCodeFile m_codeFile;
};
