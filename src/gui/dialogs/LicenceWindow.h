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
class LicenceWindow : public QDialog {
    Q_OBJECT
public:
    explicit LicenceWindow(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *headingLabel;         // "Licencia"
    QPlainTextEdit *noticeBox;  // the notice
    QPushButton *okButton;  // "&OK"
    TitleReveal *titleReveal;

    void okClicked();

    // The notice as the window shows it, naming the file with the licence's full text.
    static QString notice(const QString &licenceFile);

private:
    void buildControls();
    void skin();

    AppContext m_ctx;
};
