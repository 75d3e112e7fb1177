#pragma once

#include "app/AppContext.h"

#include <QDialog>
#include <QRandomGenerator>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class BackgroundWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TitleReveal;

// "Viete, že...": one tip drawn at random from Tipy.dat in the program's
// folder (one tip a line, code page 1250), a button for another one and the
// choice whether the window opens at every start. Modeless; closing it
// deletes it.
class TipsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TipsWindow(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    BackgroundWidget *background;
    QFrame *tipPanel; // panel with the bulb, the heading and the tip
    QLabel *headingLabel;   // heading "Viete, že..."
    QLabel *lblTipText;
    QPushButton *cmdOK;
    QPushButton *cmdNextTip;
    QCheckBox *chkLoadTipsAtStartup;
    TitleReveal *titleReveal;

    int tipCount = 0;     // tips counted in the file at the last count
    int shownTip = 0; // the tip shown, numbered from 0

    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();

    // The longest part of a tip the window shows, in characters.
    static constexpr std::size_t kLongestTip = 1000;

    // The path of the tips file: the program's folder followed by "/Tipy.dat".
    QString tipsPath() const;
    // Far more than any tips file holds; a larger one is not read, whatever
    // size it claims.
    static constexpr qint64 kLargestFile = 1 << 20;

    // The lines of the tips file; an empty line is a tip too. Lines end with
    // CR LF (a lone CR or LF ends one as well). No lines when it cannot be
    // read whole within kLargestFile: `missing` when there is no such file
    // (or a folder), else `reason` says why ("Súbor je príliš veľký").
    struct Tips {
        std::optional<std::vector<std::string>> lines;
        bool missing = false;
        QString reason;
    };
    static Tips readTips(const QString &path);

private:
    void buildControls();
    void skin();
    // A tip number from 0 to tipCount - 1 (0 when there are none).
    int draw();
    void showTip(const std::vector<std::string> &tips);

    AppContext m_ctx;
    QRandomGenerator m_random;
};
