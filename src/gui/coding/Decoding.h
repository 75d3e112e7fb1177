#pragma once

#include "app/AppContext.h"
#include "coding/XorCodeFile.h"
#include "core/coding_types.h"

#include <QObject>

#include <optional>
#include <string>

class CodingProgress;
class CommandScope;

// Decoding (mnuDekódovať, F3). Mode 1 decodes the encoded text with the code
// in force (the Xor method reads the code file) and returns to the plain
// state; mode 2 opens a coded file, asks for its code and shows it decoded.
class Decoding : public QObject {
    Q_OBJECT
public:
    explicit Decoding(const AppContext &context);

    void mnuDekodovat_Click();

private:
    // What one run needs to undo on the way out.
    struct Run {
        bool ascii;
        bool mode2;
        std::string remembered; // mode 2: the text box before the file was opened
        QString source;         // mode 2: the opened file
    };
    // How a step ends.
    enum class Step { GoOn, Stop, EndProgram };

    Step openCodedFile(Run &run, CommandScope &scope);
    zk::CodingResult decodeAscii(double code, CodingProgress &progress);
    Step decodeXor(const Run &run, double code, CodingProgress &progress, CommandScope &scope,
                   zk::CodingResult &decoded);
    void failCoding(const Run &run, const zk::CodingFailure &failure, CommandScope &scope,
                    CodingProgress &progress);
    // The decoded text is longer than the text box holds.
    void refuseTooLong(const Run &run, CommandScope &scope);
    // The status line after a refused run: the code in force in mode 1, the
    // plain state in mode 2.
    void showRefused(bool mode2);

    AppContext m_ctx;
    const XorCodeFile m_codeFile;
};
