#pragma once

#include "app/AppContext.h"

#include <QDialog>
#include <QString>

#include <array>

class BackgroundWidget;
class QFrame;
class QLabel;
class QPushButton;
class QTime;
class QTimer;
class TitleReveal;

// "Informácie": the program's folder, the last opened, added and saved file
// with their sizes, the time the program started and a running clock and
// date. Paths and sizes are taken once, when the window opens; only the
// clock moves on. Modeless; closing it deletes it.
class info : public QDialog {
    Q_OBJECT
public:
    explicit info(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *Label1;  // heading "Informácie"
    QLabel *Label2;  // "Cesta k aplikácii:"
    QLabel *Label3;  // the program's folder
    QLabel *Label4;  // "Cesta k poslenému otvorenému súboru:"
    QLabel *Label5;  // cesta1
    QLabel *Label6;  // "Cesta k poslednému pridanému súboru:"
    QLabel *Label7;  // cesta2
    QLabel *Label8;  // "Cesta k poslednému uloženému súboru:"
    QLabel *Label9;  // cesta3
    QLabel *Label10; // "Čas:"
    QLabel *Label11; // the time now
    QLabel *Label12; // "Dátum:"
    QLabel *Label13; // the date today
    QLabel *Label14; // "Program zapnutý:"
    QLabel *Label15; // cas
    QLabel *Label16; // size of the last opened file
    QLabel *Label17; // size of the last added file
    QLabel *Label18; // size of the last saved file
    // Three separator pairs: a thin dark line (Line2) with a wider light one
    // (Line1) under it.
    std::array<QFrame *, 3> Line1{};
    std::array<QFrame *, 3> Line2{};
    QPushButton *Command1; // "OK"
    QTimer *Timer1;        // the clock, every second
    TitleReveal *Timer2;   // the title, letter by letter

    void Timer1_Timer();
    void Command1_Click();

    // A time as the system writes it, with seconds.
    static QString timeText(const QTime &time);
    // The size field of a recorded path, measured now: "Veľkosť: 0 KB" while
    // there is none, "Veľkosť: ?" for a file that can no longer be measured.
    static QString sizeField(const QString &path);

private:
    void buildControls();
    void skin();
    void fill();

    AppContext m_ctx;
};
