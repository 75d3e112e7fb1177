#pragma once

#include "app/AppContext.h"
#include "coding/CodingState.h"

#include <QObject>

// The coding method and mode, the three coding options, the insert commands
// for fence and code markers, the status line's information and the reset.
class CodingOptions : public QObject {
    Q_OBJECT
public:
    explicit CodingOptions(const AppContext &context);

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

private:
    void setMode(CodingState::Mode mode);
    // The check marks of the stored options, as the coding state holds them.
    void showOptionMarks();

    AppContext m_ctx;
};
