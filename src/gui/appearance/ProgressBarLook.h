#pragma once

class QProgressBar;

// The progress bar's two looks: segmented blocks ("Klasický indikátor
// priebehu") or one smooth bar. The find window copies the main window's.
namespace progress_bar_look {

void setSegmented(QProgressBar &bar, bool segmented);
bool isSegmented(const QProgressBar &bar);

} // namespace progress_bar_look
