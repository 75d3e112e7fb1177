#pragma once

#include "app/AppContext.h"
#include "coding/XorCodeFile.h"
#include "core/ascii_coder.h"

#include <QObject>

#include <string>

class CommandScope;

// Encoding (mnuZakódovať, F2): asks for a code and codes the text box with
// the method in force. Mode 1 puts the coded text into the text box and
// enters the encoded state; mode 2 saves it to a file of the user's choice.
// A result that would not decode back to the text is used only when the
// user agrees (automatic coding while typing is not checked).
class Encoding : public QObject {
    Q_OBJECT
public:
    explicit Encoding(const AppContext &context);

    void mnuZakodovat_Click();

    // A text coded with the method in force before, put back into the box
    // in the encoded state (a recovered copy); the Xor method's code file
    // gets it too. False when the code file cannot be written: the box is
    // then left as it was.
    bool takeBackEncoded(const std::string &coded);

private:
    // How the coder can fail once the code is accepted.
    enum class Failure {
        CannotEncode, // a shifted code outside 1..255
        Overflow,     // a number too large for the coder
    };

    void fail(Failure failure, CommandScope &scope);
    // Whether the coded text decodes back to the plain text, or the user
    // chose to encode it anyway after the warning.
    bool decodesBackOrUserAgrees(const std::string &plain, const std::string &coded, double code,
                                 const zk::AsciiEncodeOptions &options, CommandScope &scope);
    void saveCodedFile(const std::string &coded, CommandScope &scope);
    void enterEncodedState();

    AppContext m_ctx;
    const XorCodeFile m_codeFile;
};
