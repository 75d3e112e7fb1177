#include "coding/AutoCoding.h"

#include "app/Cp1250Text.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "coding/CodeNumber.h"
#include "core/ascii_coder.h"
#include "platform/Platform.h"

#include <QAction>
#include <QDate>
#include <QLocale>

AutoCoding::AutoCoding(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuAuto, [this] { mnuAuto_Click(); });
}

std::string AutoCoding::greeting() {
    return toBytes(QStringLiteral("Dnes je: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                   QStringLiteral("!\r\nVítaj v mojom programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."));
}

void AutoCoding::mnuAuto_Click() {
    if (m_form.menus.mnuAuto->isChecked()) switchOff();
    else switchOn();
}

void AutoCoding::switchOn() {
    Platform &platform = m_form.platform();
    const QString entry = platform.inputBox(
        QStringLiteral("Napíš ASCII kód (číslo 255 až -255) na automatické kódovanie:\r\rOdporúčam dávať čísla v "
                       "rozpätí 10 až -20."),
        QStringLiteral("ASCII kód na automatické kódovanie"));
    m_form.cislo_kodu = entry;
    if (entry.isEmpty()) return;
    // Not a number at all is refused like a number out of range.
    const auto code = readCode(entry);
    if (!code || !isValidAsciiCode(*code)) {
        platform.messageBox(QStringLiteral("Neplatný ASCII kód!"), MessageIcon::Warning, QStringLiteral("Neplatný kód"));
        return;
    }
    // Cleared while automatic coding is still off, so nothing is coded.
    m_form.txtNote->setText("");
    m_form.auto_kodovanie = 1;
    m_form.setStatus(QStringLiteral("ASCII kód: ") + entry);
    setMenus(true);
    m_form.menus.mnuAuto->setChecked(true);
}

void AutoCoding::switchOff() {
    // The greeting is the program's own text, never a typed character, even
    // when it happens to be one character longer than the coded text.
    const int autoKodovanie = m_form.auto_kodovanie;
    m_form.auto_kodovanie = 0;
    m_form.txtNote->setText(greeting());
    m_form.auto_kodovanie = autoKodovanie;
    m_form.setStatus(QStringLiteral("ASCII kód: nezakódované"));
    setMenus(false);
    m_form.menus.mnuAuto->setChecked(false);
}

void AutoCoding::setMenus(bool on) {
    const Menus &m = m_form.menus;
    // While coding as the user types, only decoding and inserting the code
    // make sense; encoding, method and mode, files, undo and the letter tools
    // wait until it is off.
    for (QAction *item : {m.mnuNekod, m.mnuAutoNedek, m.mnuZakodovat}) item->setEnabled(!on);
    m.mnuDekodovat->setEnabled(on);
    for (QAction *item : {m.mnuASCII, m.mnuXor, m.mnuMod1, m.mnuMod2, m.mnuOpen, m.mnuPaste, m.mnuDelete, m.mnuSpat,
                          m.mnuVyb, m.mnuVyb2, m.mnuDiak, m.mnuDiak2, m.mnuDatum, m.mnuCas, m.mnuP})
        item->setEnabled(!on);
    m.mnuKod->setEnabled(on);
}

bool AutoCoding::codeTypedCharacter() {
    TextBox &box = *m_form.txtNote;
    const std::string &text = box.text();
    if (!m_form.menus.mnuAuto->isChecked() || m_form.auto_kodovanie != 1 || m_form.zakodovane != 0 || text.empty() ||
        text.size() != m_form.tex.size() + 1)
        return true;
    // The typed character is the one before the caret; with the caret at the
    // start no character was typed there.
    const int caret = box.selStart();
    if (caret < 1) return true;

    m_form.auto_kodovanie = 0;
    box.setSelStart(caret - 1);
    box.setSelLength(1);
    const auto typed = static_cast<unsigned char>(box.selText().front());
    const auto code = readCode(m_form.cislo_kodu);
    const auto coded = code ? zk::asciiCodeTypedChar(typed, *code) : std::nullopt;
    if (!coded) {
        m_form.platform().messageBox(
            QStringLiteral("Zadal si príliš veľký ASCII kód! Napísaný znak sa ním nedá zakódovať"),
            MessageIcon::Critical, QStringLiteral("Veľký ASCII kód"));
        box.setText(m_form.tex); // the typed character is dropped
        m_form.auto_kodovanie = 1;
        return false;
    }
    // Runs the text-change step nested; with auto_kodovanie at 0 it codes nothing.
    box.setSelText(std::string(1, static_cast<char>(*coded)));
    m_form.auto_kodovanie = 1;
    return true;
}
