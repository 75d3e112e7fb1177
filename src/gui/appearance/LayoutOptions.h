#pragma once

#include "app/AppContext.h"

#include <QObject>

// The three layout commands of the options menu. The state lives in the
// controls (the check mark, the bar's look and visibility, the visibility of
// the last-file line); every move is relative, so they combine in any order.
class LayoutOptions : public QObject {
    Q_OBJECT
public:
    explicit LayoutOptions(const AppContext &context);

    // "&Klasický indikátor priebehu": segmented or smooth progress bar.
    void mnuStandardP_Click();
    // "&Skryť / &Zobraziť indikátor priebehu"
    void mnuProgress_Click();
    // "Skryť / Zobraziť info o &poslednom súbore"
    void mnuInf_Click();

    // The moves themselves, which startup makes too for a stored layout.
    // Hiding the progress bar makes the window 290 twips lower and lifts the
    // status labels by 250; hiding the last-file line lifts everything below
    // it by 120 and makes the window 120 lower.
    static void hideProgressBar(MainWindow &form);
    static void showProgressBar(MainWindow &form);
    static void hideLastFileLine(MainWindow &form);
    static void showLastFileLine(MainWindow &form);

    static constexpr int kProgressWindowShift = 290;
    static constexpr int kProgressLabelShift = 250;
    static constexpr int kLastFileShift = 120;

private:
    AppContext m_ctx;
};
