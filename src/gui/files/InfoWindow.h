#pragma once

#include "app/AppContext.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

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
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *headingLabel;  // heading "Informácie"
    QLabel *programFolderCaption;  // "Cesta k aplikácii:"
    QLabel *programFolderLabel;  // the program's folder
    QLabel *lastOpenedCaption;  // "Cesta k poslenému otvorenému súboru:"
    QLabel *lastOpenedLabel;  // lastOpened
    QLabel *lastAddedCaption;  // "Cesta k poslednému pridanému súboru:"
    QLabel *lastAddedLabel;  // lastAdded
    QLabel *lastSavedCaption;  // "Cesta k poslednému uloženému súboru:"
    QLabel *lastSavedLabel;  // lastSaved
    QLabel *timeCaption; // "Čas:"
    QLabel *timeLabel; // the time now
    QLabel *dateCaption; // "Dátum:"
    QLabel *dateLabel; // the date today
    QLabel *startedCaption; // "Program zapnutý:"
    QLabel *startedLabel; // startTime
    QLabel *lastOpenedSizeLabel; // size of the last opened file
    QLabel *lastAddedSizeLabel; // size of the last added file
    QLabel *lastSavedSizeLabel; // size of the last saved file
    // Three separator pairs: a thin dark line (darkSeparators) with a wider light one
    // (lightSeparators) under it.
    std::array<QFrame *, 3> lightSeparators{};
    std::array<QFrame *, 3> darkSeparators{};
    QPushButton *okButton; // "OK"
    QTimer *clock;        // the clock, every second
    TitleReveal *titleReveal;   // the title, letter by letter

    void showTime();
    void okClicked();

    // A time as the system writes it, with seconds.
    static QString timeText(const QTime &time);
    // The size field of a recorded path, measured now: "Veľkosť: 0 KB" while
    // there is none, "Veľkosť: ?" for a file that can no longer be measured.
    static QString sizeField(const std::optional<QString> &path);

private:
    void buildControls();
    void skin();
    void fill();

    AppContext m_ctx;
};
