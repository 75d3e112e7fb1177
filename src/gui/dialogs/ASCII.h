#pragma once

#include "app/AppContext.h"
#include "platform/Platform.h"

#include <QDialog>

#include <string>

class BackgroundWidget;
class QLabel;
class QPushButton;
class TextBox;
class TitleReveal;

// "ASCII tabuľka": every code from 1 to 255 with its code page 1250
// character, in a read-only box that keeps the text byte for byte. The
// table's body is built once per run into `tabulka`, which the opener keeps;
// every opening shows the header and that body anew. Modeless; closing it
// deletes it.
class ASCII : public QDialog {
    Q_OBJECT
public:
    ASCII(const AppContext &context, std::string &tabulka);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    TextBox *Text1;   // the table
    QLabel *Label1;   // "ASCII"
    QLabel *Label2;   // "t a b u ľ k a"
    QPushButton *Command2; // "&Uložiť"
    QPushButton *Command1; // "Vy&tlačiť"
    QPushButton *Command3; // "&OK"
    TitleReveal *Timer1;

    // The window's own file dialog: what it asked last is kept while the
    // window is open.
    FileDialogRequest cmm1;

    void Command2_Click(); // save the table
    void Command1_Click(); // print it
    void Command3_Click(); // close

private:
    void buildControls();
    void skin();

    AppContext m_ctx;
};
