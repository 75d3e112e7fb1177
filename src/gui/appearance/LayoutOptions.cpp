/*
 * Makes three menu items into layout toggles and saves each new state as a setting. The classic
 * item flips the progress bar between a segmented and a plain look. The other two items hide or
 * show the progress bar or the last-file line. Hiding shrinks the window and moves the controls
 * below up by a fixed shift, then relabels the item; showing undoes this with the negated shift.
 * Each toggle reads the control's current visibility to choose its direction, so hide and show
 * always alternate and the positions stay balanced.
 */
#include "appearance/LayoutOptions.h"

#include "window/ClickableLabel.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
#include "appearance/ProgressBarLook.h"

#include <QAction>
#include <QProgressBar>

namespace {
// A negative shift moves the controls down, which is how the show functions undo a hide exactly.
void moveUp(MainWindow &form, std::initializer_list<QWidget *> controls, int twips) {
    for (QWidget *c : controls) form.setTopOf(c, form.topOf(c) - twips);
}

// The controls' own visibility flags: the window may not be shown yet.
bool shown(const QWidget *control) { return !control->isHidden(); }
} // namespace

// Parented to the window, so this object lives as long as the form and needs no other owner.
LayoutOptions::LayoutOptions(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    form.onClick(form.menus.mnuStandardP, [this] { mnuStandardP_Click(); });
    form.onClick(form.menus.mnuProgress, [this] { mnuProgress_Click(); });
    form.onClick(form.menus.mnuInf, [this] { mnuInf_Click(); });
    // In the window's design the classic item is checked: a segmented bar.
    progress_bar_look::setSegmented(*form.progressBar, form.menus.mnuStandardP->isChecked());
}

void LayoutOptions::mnuStandardP_Click() {
    QAction *item = m_ctx.form.menus.mnuStandardP;
    // The new state comes from the bar's actual look, not the check mark, and the check mark is
    // then set to match it.
    const bool segmented = !progress_bar_look::isSegmented(*m_ctx.form.progressBar);
    item->setChecked(segmented);
    progress_bar_look::setSegmented(*m_ctx.form.progressBar, segmented);
    m_ctx.settings.saveFlag(setting::Klasicky_indikator, segmented);
}

void LayoutOptions::mnuProgress_Click() {
    // The saved flag is true after hiding and false after showing.
    const bool hide = shown(m_ctx.form.progressBar);
    if (hide) hideProgressBar(m_ctx.form);
    else showProgressBar(m_ctx.form);
    m_ctx.settings.saveFlag(setting::Skryt_indikator, hide);
}

void LayoutOptions::mnuInf_Click() {
    const bool hide = shown(m_ctx.form.lastFileLine);
    if (hide) hideLastFileLine(m_ctx.form);
    else showLastFileLine(m_ctx.form);
    m_ctx.settings.saveFlag(setting::Skryt_info, hide);
}

void LayoutOptions::hideProgressBar(MainWindow &f) {
    f.progressBar->setVisible(false);
    f.menus.mnuProgress->setText(QStringLiteral("&Zobraziť indikátor priebehu"));
    f.setWindowHeight(f.windowHeight() - kProgressWindowShift);
    moveUp(f, {f.statusLine, f.charCounter, f.selectionCounter, f.lineCounter}, kProgressLabelShift);
    // The look item stays disabled until showProgressBar enables it again.
    f.menus.mnuStandardP->setEnabled(false);
}

void LayoutOptions::showProgressBar(MainWindow &f) {
    f.progressBar->setVisible(true);
    f.menus.mnuProgress->setText(QStringLiteral("&Skryť indikátor priebehu"));
    f.setWindowHeight(f.windowHeight() + kProgressWindowShift);
    moveUp(f, {f.statusLine, f.charCounter, f.selectionCounter, f.lineCounter}, -kProgressLabelShift);
    f.menus.mnuStandardP->setEnabled(true);
}

void LayoutOptions::hideLastFileLine(MainWindow &f) {
    f.lastFileLine->setVisible(false);
    // The progress bar moves with the others even while hidden, so it is in place when shown
    // again.
    moveUp(f, {f.textBox, f.statusLine, f.charCounter, f.selectionCounter, f.lineCounter, f.progressBar}, kLastFileShift);
    f.setWindowHeight(f.windowHeight() - kLastFileShift);
    f.menus.mnuInf->setText(QStringLiteral("Zobraziť info o &poslednom súbore"));
}

void LayoutOptions::showLastFileLine(MainWindow &f) {
    f.lastFileLine->setVisible(true);
    moveUp(f, {f.textBox, f.statusLine, f.charCounter, f.selectionCounter, f.lineCounter, f.progressBar}, -kLastFileShift);
    f.setWindowHeight(f.windowHeight() + kLastFileShift);
    f.menus.mnuInf->setText(QStringLiteral("Skryť info o &poslednom súbore"));
}
