#include "appearance/LayoutOptions.h"

#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "appearance/ProgressBarLook.h"

#include <QAction>
#include <QProgressBar>

namespace {
const QString kSection = QStringLiteral("Nastavenia");

void moveUp(Form1 &form, std::initializer_list<QWidget *> controls, int twips) {
    for (QWidget *c : controls) form.setTopOf(c, form.topOf(c) - twips);
}

// The controls' own visibility flags: the window may not be shown yet.
bool shown(const QWidget *control) { return !control->isHidden(); }
} // namespace

LayoutOptions::LayoutOptions(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuStandardP, [this] { mnuStandardP_Click(); });
    form.onClick(form.menus.mnuProgress, [this] { mnuProgress_Click(); });
    form.onClick(form.menus.mnuInf, [this] { mnuInf_Click(); });
}

void LayoutOptions::mnuStandardP_Click() {
    QAction *item = m_form.menus.mnuStandardP;
    const bool segmented = !item->isChecked();
    item->setChecked(segmented);
    progress_bar_look::setSegmented(*m_form.ProgressBar1, segmented);
    m_form.saveSetting(kSection, QStringLiteral("Klasicky_indikator"), segmented ? QStringLiteral("1") : QStringLiteral("0"));
}

void LayoutOptions::mnuProgress_Click() {
    const bool hide = shown(m_form.ProgressBar1);
    if (hide) hideProgressBar(m_form);
    else showProgressBar(m_form);
    m_form.saveSetting(kSection, QStringLiteral("Skryt_indikator"), hide ? QStringLiteral("1") : QStringLiteral("0"));
}

void LayoutOptions::mnuInf_Click() {
    const bool hide = shown(m_form.Label2);
    if (hide) hideLastFileLine(m_form);
    else showLastFileLine(m_form);
    m_form.saveSetting(kSection, QStringLiteral("Skryt_info"), hide ? QStringLiteral("1") : QStringLiteral("0"));
}

void LayoutOptions::hideProgressBar(Form1 &f) {
    f.ProgressBar1->setVisible(false);
    f.menus.mnuProgress->setText(QStringLiteral("&Zobraziť indikátor priebehu"));
    f.setWindowHeight(f.windowHeight() - kProgressWindowShift);
    moveUp(f, {f.Label1, f.Label3, f.Label4, f.Label5}, kProgressLabelShift);
    f.menus.mnuStandardP->setEnabled(false);
}

void LayoutOptions::showProgressBar(Form1 &f) {
    f.ProgressBar1->setVisible(true);
    f.menus.mnuProgress->setText(QStringLiteral("&Skryť indikátor priebehu"));
    f.setWindowHeight(f.windowHeight() + kProgressWindowShift);
    moveUp(f, {f.Label1, f.Label3, f.Label4, f.Label5}, -kProgressLabelShift);
    f.menus.mnuStandardP->setEnabled(true);
}

void LayoutOptions::hideLastFileLine(Form1 &f) {
    f.Label2->setVisible(false);
    moveUp(f, {f.txtNote, f.Label1, f.Label3, f.Label4, f.Label5, f.ProgressBar1}, kLastFileShift);
    f.setWindowHeight(f.windowHeight() - kLastFileShift);
    f.menus.mnuInf->setText(QStringLiteral("Zobraziť info o &poslednom súbore"));
}

void LayoutOptions::showLastFileLine(Form1 &f) {
    f.Label2->setVisible(true);
    moveUp(f, {f.txtNote, f.Label1, f.Label3, f.Label4, f.Label5, f.ProgressBar1}, -kLastFileShift);
    f.setWindowHeight(f.windowHeight() + kLastFileShift);
    f.menus.mnuInf->setText(QStringLiteral("Skryť info o &poslednom súbore"));
}
