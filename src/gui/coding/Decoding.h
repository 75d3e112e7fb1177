#pragma once

#include "core/coding_types.h"

#include "coding/XorCodeFile.h"

#include <QObject>

#include <string>

class BusyPointer;
class CodingProgress;
class Form1;

// Decoding (mnuDekódovať, F3). Mode 1 decodes the encoded text with the code
// in force (the Xor method reads the code file) and returns to the plain
// state; mode 2 opens a coded file, asks for its code and shows it decoded.
class Decoding : public QObject {
    Q_OBJECT
public:
    Decoding(Form1 &form);

    void mnuDekodovat_Click();

private:
    // What one run needs to undo on the way out.
    struct Run {
        bool ascii;
        bool mode2;
        std::string remembered; // mode 2: the text box before the file was opened
        QString source;         // mode 2: the opened file
    };

    bool openCodedFile(Run &run, BusyPointer &busy, CodingProgress &progress);
    zk::CodingResult decodeAscii(double code, CodingProgress &progress);
    std::optional<zk::CodingResult> decodeXor(const Run &run, double code, BusyPointer &busy,
                                              CodingProgress &progress);
    void failCoding(const Run &run, const zk::CodingFailure &failure, BusyPointer &busy, CodingProgress &progress);
    void failOther(const Run &run, BusyPointer &busy, CodingProgress &progress);
    void enterPlainState(bool ascii);

    Form1 &m_form;
    const XorCodeFile m_codeFile;
};
