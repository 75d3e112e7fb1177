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
// table's body is built once per run into `asciiTable`, which the opener keeps;
// every opening shows the header and that body anew. Modeless; closing it
// deletes it.
class AsciiTableWindow : public QDialog {
    Q_OBJECT
public:
    AsciiTableWindow(const AppContext &context, std::string &asciiTable);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    TextBox *tableBox;   // the table
    QLabel *headingLabel;   // "ASCII"
    QLabel *subheadingLabel;   // "t a b u ľ k a"
    QPushButton *saveButton; // "&Uložiť"
    QPushButton *printButton; // "Vy&tlačiť"
    QPushButton *okButton; // "&OK"
    TitleReveal *titleReveal;

    // The window's own file dialog: what it asked last is kept while the
    // window is open.
    FileDialogRequest saveDialog;

    void saveTable(); // save the table
    void printTable(); // print it
    void okClicked(); // close

private:
    void buildControls();
    void skin();

    AppContext m_ctx;
};
