#pragma once

#include "app/AppContext.h"
#include "coding/XorCodeFile.h"
#include "core/coding_types.h"

#include <QObject>
#include <QString>

#include <functional>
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

    // What decoding would decode, for the search for a forgotten code.
    struct CodedInput {
        std::string text; // ASCII: the coded text; Xor: the number source
        bool ascii;
        bool simplePass;  // ASCII text coded while typing
    };
    // The code to decode with, as typed; nothing leaves everything as it was.
    using CodeChooser = std::function<std::optional<QString>(const CodedInput &)>;
    // Decoding as F3, with the code that `choose` picks from the coded text:
    // in mode 1 in place of the code in force, in mode 2 in place of the
    // prompt (the coded file is asked for first, as F3 asks for it).
    void decodeWithChosenCode(const CodeChooser &choose);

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

    void run(const CodeChooser *choose);
    // Mode 1: the code chosen for what F3 would decode; false to stop.
    bool chooseModeOneCode(const Run &run, const CodeChooser &choose);
    Step openCodedFile(Run &run, CommandScope &scope, const CodeChooser *choose);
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
