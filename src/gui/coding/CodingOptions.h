#pragma once

#include <QObject>
#include <QString>

#include <string>

class Form1;

// The coding method and mode, the three coding options, the insert commands
// for fence and code markers, the status line's information and the reset.
class CodingOptions : public QObject {
    Q_OBJECT
public:
    explicit CodingOptions(Form1 &form);

    void mnuASCII_Click();
    void mnuXor_Click();
    void mnuMod1_Click();
    void mnuMod2_Click();
    void mnuEnter_Click();
    void mnuEOF_Click();
    void mnuAutoNedek_Click();
    void mnuNekod_Click();
    void mnuKod_Click();
    void Label1_Click();
    void mnuNew_Click();

    // The status line of the plain state for the method in force.
    void resetStatusLine();

    // "Dnes je: <date>" CR LF "Vítaj v programe Zakrutnik. ..." as code page bytes.
    static std::string welcomeText();

private:
    Form1 &m_form;
};
