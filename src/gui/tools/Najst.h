#pragma once

#include "app/AppContext.h"

#include <QDialog>

class BackgroundWidget;
class Counters;
class FindState;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TitleReveal;

// The find window "Hľadať": looks for Text1 in the main text box from its
// caret, forwards ("Dole") or backwards ("Hore"), with or without regard to
// letter case, and selects the occurrence found. Repeated clicks walk
// through the occurrences; the search never wraps around. Modeless; closing
// it deletes it. The search text lives in FindState for the run, the case
// choice and the direction in the settings ("Roz", "Hla").
class Najst : public QDialog {
    Q_OBJECT
public:
    Najst(const AppContext &context, FindState &state, Counters &counters);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *Label1;         // heading "Hľadať"
    QLineEdit *Text1;       // the text to look for
    QFrame *Picture1;       // panel holding Check1 and Frame1
    QCheckBox *Check1;      // case-sensitive
    QGroupBox *Frame1;      // "Smer"
    QRadioButton *Option1;  // "Dole": forwards
    QRadioButton *Option2;  // "Hore": backwards
    QPushButton *Command1;  // "&Hľadať" / "&Hľadať ďalej"
    QProgressBar *ProgressBar1;
    TitleReveal *Timer1;

    void Command1_Click();
    void Text1_Change();
    void Check1_Click();
    void Option1_Click();
    void Option2_Click();

    static const QString kSearch;     // "&Hľadať"
    static const QString kSearchNext; // "&Hľadať ďalej"

private:
    void buildControls();
    void skin();
    void emptyBar();

    AppContext m_ctx;
    FindState &m_state;
    Counters &m_counters;
    // Something was found since the search text was last edited (the button
    // reads "&Hľadať ďalej").
    bool m_foundSinceEdit = false;
};
