#pragma once

#include "app/AppContext.h"

#include <QDialog>
#include <QStringList>

class BackgroundWidget;
class ClickableLabel;
class QFrame;
class QLabel;
class QPushButton;
class TitleReveal;

// "O programe": the version, the size of the running program file, the
// launch count, the build's compiler and toolkit, a link to the program's
// help page and one that starts a mail message, and a button that starts
// the system's information program. Colours and picture from the skin.
// Modeless; closing it deletes it.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QLabel *picIcon;
    QLabel *Image1; // the banner
    QLabel *Picture1;
    QLabel *lblVersion;
    QLabel *Label1;  // what the program was made with
    QLabel *Label12; // launch count
    QLabel *Label6, *Label7, *Label8, *Label10; // field captions
    ClickableLabel *Label2; // the help page link
    ClickableLabel *Label3; // the mail link
    QLabel *Label9;  // version
    QLabel *Label11; // program file size
    QFrame *Line1_1; // thin line of the separator
    QFrame *Line1_0; // wide line under it
    QLabel *Label4;  // where the program was built
    QLabel *Label5;  // where it runs
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;
    TitleReveal *Timer1;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lastFileLineClicked();
    void Label3_Click();

    // "1.65": major, a point, then minor and revision together.
    static QString version();
    // Label12's text for the stored launch count.
    static QString launchCountText(const QString &stored);
    // "Program bol skompilovaný  pod Linuxom (GCC 12.2.0, Qt 6.4.2)."
    static QString buildNote();
    // The system information programs looked for, in this order.
    static const QStringList &systemInfoPrograms();
    // The first of them found on the search path; empty when none is.
    static QString findSystemInfoProgram();

    // `StartSysInfo`.
    void StartSysInfo();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildControls();
    void skin();
    // Link colours for the mouse over `hovered` (nullptr: the background).
    void highlight(const QLabel *hovered);

    AppContext m_ctx;
};
