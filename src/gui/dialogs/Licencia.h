#pragma once

#include "app/AppContext.h"

#include <QDialog>

class BackgroundWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TitleReveal;

// "Licencia": the program's licence notice (MIT) in Slovak. The notice never
// holds the focus: it stays on "&OK", so Enter or Space closes the window.
// Modeless; closing it deletes it.
class Licencia : public QDialog {
    Q_OBJECT
public:
    explicit Licencia(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *Label1;         // "Licencia"
    QPlainTextEdit *Text1;  // the notice
    QPushButton *Command1;  // "&OK"
    TitleReveal *Timer1;

    void Command1_Click();

    // The notice as the window shows it.
    static QString notice();

private:
    void buildControls();
    void skin();

    AppContext m_ctx;
};
