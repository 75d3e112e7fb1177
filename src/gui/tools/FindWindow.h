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

// The find window "Hľadať": looks for searchTextBox in the main text box from its
// caret, forwards ("Dole") or backwards ("Hore"), with or without regard to
// letter case, and selects the occurrence found. Repeated clicks walk
// through the occurrences; the search never wraps around. Modeless; closing
// it deletes it. The search text lives in FindState for the run, the case
// choice and the direction in the settings ("Roz", "Hla").
class FindWindow : public QDialog {
    Q_OBJECT
public:
    FindWindow(const AppContext &context, FindState &state, Counters &counters);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *headingLabel;         // heading "Hľadať"
    QLineEdit *searchTextBox;       // the text to look for
    QFrame *optionsPanel;       // panel holding matchCaseBox and directionGroup
    QCheckBox *matchCaseBox;      // case-sensitive
    QGroupBox *directionGroup;      // "Smer"
    QRadioButton *downButton;  // "Dole": forwards
    QRadioButton *upButton;  // "Hore": backwards
    QPushButton *findButton;  // "&Hľadať" / "&Hľadať ďalej"
    QProgressBar *progressBar;
    TitleReveal *titleReveal;

    void findClicked();
    void searchTextChanged();
    void matchCaseClicked();
    void downClicked();
    void upClicked();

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
