#include "coding/CodingOptions.h"

#include "app/ClickableLabel.h"
#include "app/Cp1250Text.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "platform/Platform.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QProgressBar>

namespace {
const QString kSection = QStringLiteral("Nastavenia");
const QString kPlainAscii = QStringLiteral("ASCII kód: nezakódované");
const QString kPlainXor = QStringLiteral("Xor kód: nezakódované");

void enable(std::initializer_list<QAction *> items, bool on) {
    for (QAction *a : items) a->setEnabled(on);
}
} // namespace

CodingOptions::CodingOptions(Form1 &form) : QObject(&form), m_form(form) {
    const Menus &m = form.menus;
    form.onClick(m.mnuASCII, [this] { mnuASCII_Click(); });
    form.onClick(m.mnuXor, [this] { mnuXor_Click(); });
    form.onClick(m.mnuMod1, [this] { mnuMod1_Click(); });
    form.onClick(m.mnuMod2, [this] { mnuMod2_Click(); });
    form.onClick(m.mnuEnter, [this] { mnuEnter_Click(); });
    form.onClick(m.mnuEOF, [this] { mnuEOF_Click(); });
    form.onClick(m.mnuAutoNedek, [this] { mnuAutoNedek_Click(); });
    form.onClick(m.mnuNekod, [this] { mnuNekod_Click(); });
    form.onClick(m.mnuKod, [this] { mnuKod_Click(); });
    form.onClick(m.mnuNew, [this] { mnuNew_Click(); });
    connect(form.Label1, &ClickableLabel::clicked, this, &CodingOptions::Label1_Click);
}

std::string CodingOptions::welcomeText() {
    return toBytes(QStringLiteral("Dnes je: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                   QStringLiteral("\r\nVítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."));
}

void CodingOptions::resetStatusLine() {
    if (m_form.kodovanie == QLatin1String("A")) m_form.setStatus(kPlainAscii);
    else if (m_form.kodovanie == QLatin1String("X")) m_form.setStatus(kPlainXor);
}

void CodingOptions::mnuASCII_Click() {
    const Menus &m = m_form.menus;
    m.mnuASCII->setChecked(true);
    m.mnuXor->setChecked(false);
    m.mnuKod->setText(QStringLiteral("Vložiť &ASCII kód"));
    m_form.kodovanie = QStringLiteral("A");
    m_form.setStatus(kPlainAscii);
    enable({m.mnuAutoNedek, m.mnuNekod, m.mnuEOF}, true);
    m_form.saveSetting(kSection, QStringLiteral("Asci"), QStringLiteral("0"));
    if (m.mnuMod1->isChecked()) m.mnuAuto->setEnabled(true);
}

void CodingOptions::mnuXor_Click() {
    const Menus &m = m_form.menus;
    m.mnuASCII->setChecked(false);
    m.mnuXor->setChecked(true);
    m.mnuKod->setText(QStringLiteral("Vložiť &Xor kód"));
    m_form.kodovanie = QStringLiteral("X");
    m_form.setStatus(kPlainXor);
    // Fences, automatic coding and EOF protection belong to the ASCII method.
    enable({m.mnuAuto, m.mnuNekod, m.mnuAutoNedek, m.mnuEOF}, false);
    m_form.saveSetting(kSection, QStringLiteral("Asci"), QStringLiteral("1"));
}

void CodingOptions::mnuMod1_Click() {
    const Menus &m = m_form.menus;
    m.mnuMod1->setChecked(true);
    m.mnuMod2->setChecked(false);
    m_form.modd = 1;
    m.mnuZakodovat->setText(QStringLiteral("&Zakódovať"));
    m.mnuDekodovat->setText(QStringLiteral("&Dekódovať"));
    enable({m.mnuDekodovat, m.mnuNew}, false);
    m_form.saveSetting(kSection, QStringLiteral("Mod"), QStringLiteral("0"));
    if (m.mnuASCII->isChecked()) m.mnuAuto->setEnabled(true);
}

void CodingOptions::mnuMod2_Click() {
    const Menus &m = m_form.menus;
    m.mnuMod1->setChecked(false);
    m.mnuMod2->setChecked(true);
    m_form.modd = 2;
    m.mnuZakodovat->setText(QStringLiteral("Uložiť &zakódované"));
    m.mnuDekodovat->setText(QStringLiteral("Otvoriť &dekódované"));
    enable({m.mnuDekodovat, m.mnuNew}, true);
    m.mnuAuto->setEnabled(false);
    m_form.saveSetting(kSection, QStringLiteral("Mod"), QStringLiteral("1"));
}

void CodingOptions::mnuEnter_Click() {
    QAction *item = m_form.menus.mnuEnter;
    item->setChecked(!item->isChecked());
    // The stored value is the inverse of the check mark.
    m_form.saveSetting(kSection, QStringLiteral("Enter"), item->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

void CodingOptions::mnuEOF_Click() {
    QAction *item = m_form.menus.mnuEOF;
    item->setChecked(!item->isChecked());
    m_form.saveSetting(kSection, QStringLiteral("EOF"), item->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void CodingOptions::mnuAutoNedek_Click() {
    QAction *item = m_form.menus.mnuAutoNedek;
    item->setChecked(!item->isChecked());
    m_form.saveSetting(kSection, QStringLiteral("Nedek"), item->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void CodingOptions::mnuNekod_Click() {
    // The caption tells whether the text is plain (fence against encoding) or
    // coded (fence against decoding).
    const QString caption = m_form.menus.mnuNekod->text();
    if (caption == QStringLiteral("Vložiť <nekodov&at>")) m_form.txtNote->setSelText("<nekodovat>");
    else if (caption == QStringLiteral("Vložiť <nedekodov&at>")) m_form.txtNote->setSelText("<nedekodovat>");
}

void CodingOptions::mnuKod_Click() {
    // Automatic coding must not code the marker's own characters.
    m_form.auto_kodovanie = 0;
    m_form.txtNote->setSelText(toBytes(QStringLiteral("(") + m_form.cislo_kodu + QStringLiteral(")")));
    m_form.auto_kodovanie = 1;
}

void CodingOptions::Label1_Click() {
    const QString status = m_form.Label1->text();
    Platform &p = m_form.platform();
    if (m_form.kodovanie == QLatin1String("A")) {
        if (status != kPlainAscii)
            p.messageBox(QStringLiteral("ASCII kód: ") + m_form.cislo_kodu, MessageIcon::Information, QStringLiteral("ASCII kód"));
        else
            p.messageBox(QStringLiteral("Text nie je zakódovaný!"), MessageIcon::Information, QStringLiteral("Nezakódovaný text"));
    } else if (m_form.kodovanie == QLatin1String("X")) {
        if (status != kPlainXor)
            p.messageBox(QStringLiteral("Xor kód: ") + m_form.cislo_kodu, MessageIcon::Information, QStringLiteral("Xor kód"));
        else
            p.messageBox(QStringLiteral("Text nie je zakódovaný!"), MessageIcon::Information, QStringLiteral("Nezakódovaný text"));
    }
}

void CodingOptions::mnuNew_Click() {
    const Menus &m = m_form.menus;
    m_form.zakodovane = 0;
    m_form.subor.clear();
    m_form.ProgressBar1->setValue(0);
    if (m_form.modd == 1) {
        enable({m.mnuDekodovat, m.mnuKod, m.mnuNew}, false);
        enable({m.mnuMod1, m.mnuMod2, m.mnuASCII, m.mnuXor, m.mnuCely, m.mnuDiak, m.mnuDiak2, m.mnuZakodovat,
                m.mnuDatum, m.mnuCas, m.mnuOpen, m.mnuPaste, m.mnuDelete, m.mnuSpat},
               true);
        m_form.txtNote->setLocked(false);
    }
    const auto hlaska = SettingsStore::toInt16(m_form.setting(kSection, QStringLiteral("Hlaska"), 1));
    if (hlaska && *hlaska == 1) {
        m_form.txtNote->setText(welcomeText());
        m.mnuHlaska->setChecked(true);
    } else {
        m_form.txtNote->setText("");
        m.mnuHlaska->setChecked(false);
    }
    if (m_form.kodovanie == QLatin1String("A")) {
        m_form.setStatus(kPlainAscii);
        m.mnuAutoNedek->setEnabled(true);
        if (m_form.modd == 1) m.mnuAuto->setEnabled(true);
    } else if (m_form.kodovanie == QLatin1String("X")) {
        m_form.setStatus(kPlainXor);
        enable({m.mnuAuto, m.mnuAutoNedek}, false);
    }
}
