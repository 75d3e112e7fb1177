#include "coding/Encoding.h"

#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "coding/BusyPointer.h"
#include "coding/CodeNumber.h"
#include "coding/CodedFile.h"
#include "coding/CodingOptions.h"
#include "coding/CodingProgress.h"
#include "coding/Fences.h"
#include "coding/TextFile.h"
#include "coding/XorCodeFile.h"
#include "core/ascii_coder.h"
#include "core/xor_coder.h"
#include "platform/Platform.h"

#include <QAction>

Encoding::Encoding(Form1 &form) : QObject(&form), m_form(form), m_codeFile(form.paths()) {
    form.onClick(form.menus.mnuZakodovat, [this] { mnuZakodovat_Click(); });
}

void Encoding::mnuZakodovat_Click() {
    Form1 &f = m_form;
    Platform &platform = f.platform();
    CodingOptions &options = f.codingOptions();
    const Menus &m = f.menus;
    const bool ascii = f.kodovanie != QLatin1String("X");

    f.cap();

    const QString entry =
        ascii ? platform.inputBox(QStringLiteral("Napíš ASCII kód (číslo 255 až -255) na zakódovanie:\r\rOdporúčam "
                                                 "dávať čísla v rozpätí 10 až -20."),
                                  QStringLiteral("ASCII kód na zakódovanie textu"))
              : platform.inputBox(QStringLiteral("Napíš Xor kód (číslo 500 až -500) na zakódovanie:"),
                                  QStringLiteral("Xor kód na zakódovanie textu"));
    f.cislo_kodu = entry;
    if (entry.isEmpty()) {
        options.resetStatusLine();
        return;
    }
    // An entry that is not a number at all is refused like one out of range.
    const auto code = readCode(entry);
    if (!code || !(ascii ? isValidAsciiCode(*code) : isValidXorCode(*code))) {
        platform.messageBox(ascii ? QStringLiteral("Neplatný ASCII kód!") : QStringLiteral("Neplatný Xor kód!"),
                            MessageIcon::Warning, QStringLiteral("Neplatný kód"));
        options.resetStatusLine();
        return;
    }

    const std::string plain = f.txtNote->text();
    if (plain.empty()) {
        platform.messageBox(QStringLiteral("V textboxe nemáš napísaný žiadny text na zakódovanie."),
                            MessageIcon::Warning, QStringLiteral("Žiadny text"));
        options.resetStatusLine();
        return;
    }

    BusyPointer busy(platform);
    busy.on();
    f.nekodovat = 0;
    CodingProgress progress(f.ProgressBar1);
    progress.set(0, static_cast<int>(plain.size()), 0);

    zk::CodingResult coded;
    if (ascii) {
        const zk::AsciiEncodeOptions coding{.enterPlain = m.mnuEnter->isChecked(),
                                            .eofProtection = m.mnuEOF->isChecked(),
                                            .autoNedekodovat = m.mnuAutoNedek->isChecked()};
        coded = zk::asciiEncode(plain, *code, coding, progress.rising());
        const std::size_t reached = coded.ok() ? plain.size() : coded.failure->position;
        f.nekodovat = fenceStateAt(plain, zk::kNekodovatMarker, reached);
    } else {
        coded = zk::xorEncode(plain, *code, m.mnuEnter->isChecked(), progress.rising());
    }
    if (!coded.ok()) {
        fail(coded.failure->kind == zk::CodingFailureKind::CannotEncode ? Failure::CannotEncode : Failure::Overflow,
             busy, progress);
        return;
    }
    // Decoding in mode 1 reads the Xor-coded text back from the code file.
    if (!ascii && !m_codeFile.write(coded.text)) {
        fail(Failure::CodeFileFailed, busy, progress);
        return;
    }
    busy.off();

    // Refused in both modes: the code file above already holds the long result.
    if (coded.text.size() > static_cast<std::size_t>(kTextBoxLimit)) {
        f.txtNote->setText(f.tex);
        platform.messageBox(QStringLiteral("Viac ako 32766 znakov nie je možné napísať!"), MessageIcon::Warning,
                            QStringLiteral("Textbox je zaplnený"));
        progress.set(0, 1, 0);
        options.resetStatusLine();
        return;
    }

    if (f.modd == 2) {
        saveCodedFile(coded.text, busy, progress);
        return;
    }

    f.txtNote->setText(coded.text);
    platform.beep();
    enterEncodedState();
    f.setStatus((ascii ? QStringLiteral("ASCII kód: ") : QStringLiteral("Xor kód: ")) + f.cislo_kodu);
    f.zakodovane = 1;
    f.uzamknute = true;
    // The progress bar stays full.
}

void Encoding::saveCodedFile(const std::string &coded, BusyPointer &busy, CodingProgress &progress) {
    Form1 &f = m_form;
    Platform &platform = f.platform();
    platform.beep();
    FileDialogRequest request;
    request.title = QStringLiteral("Uložiť súbor ako");
    request.filter = codedfile::filter();
    request.askBeforeOverwrite = true;
    const auto chosen = platform.saveFileDialog(request);
    if (!chosen) {
        fail(Failure::Other, busy, progress);
        return;
    }
    if (!chosen->isEmpty()) {
        if (!writeTextFile(*chosen, coded)) {
            fail(Failure::Other, busy, progress);
            return;
        }
        f.Label2->setText(codedfile::lastFileLine(*chosen));
    } else {
        platform.messageBox(QStringLiteral("Nezadal si meno súbora!"), MessageIcon::Warning,
                            QStringLiteral("Chýbný názov"));
    }
    progress.setValue(0);
    f.codingOptions().resetStatusLine();
}

void Encoding::enterEncodedState() {
    Form1 &f = m_form;
    const Menus &m = f.menus;
    m.mnuNekod->setText(QStringLiteral("Vložiť <nedekodov&at>"));
    for (QAction *item : {m.mnuDekodovat, m.mnuNew}) item->setEnabled(true);
    for (QAction *item : {m.mnuZakodovat, m.mnuEOF, m.mnuEnter, m.mnuNekod, m.mnuAuto, m.mnuMod1, m.mnuMod2,
                          m.mnuASCII, m.mnuXor, m.mnuP, m.mnuDiak, m.mnuDiak2, m.mnuDatum, m.mnuCas, m.mnuOpen,
                          m.mnuPaste, m.mnuDelete, m.mnuSpat, m.mnuVyb, m.mnuVyb2})
        item->setEnabled(false);
    if (!m.mnuText->isChecked()) {
        for (QAction *item : {m.mnuDelete, m.mnuNekod, m.mnuRiadky}) item->setEnabled(false);
        f.txtNote->setLocked(true);
    } else {
        // Typing allowed: the user may edit the coded text and put
        // "<nedekodovat>" fences and the code marker into it.
        for (QAction *item : {m.mnuSpat, m.mnuPaste, m.mnuOpen, m.mnuKod, m.mnuRiadky}) item->setEnabled(true);
        m.mnuDelete->setEnabled(false);
        f.txtNote->setLocked(false);
        if (f.kodovanie != QLatin1String("X")) m.mnuNekod->setEnabled(true);
    }
}

void Encoding::fail(Failure failure, BusyPointer &busy, CodingProgress &progress) {
    Form1 &f = m_form;
    Platform &platform = f.platform();
    f.codingOptions().resetStatusLine();
    if (failure == Failure::CannotEncode) {
        platform.messageBox(QStringLiteral("V texte sa vyskytol znak, ktorý sa nedá zakódovať týmto číslom (") +
                                f.cislo_kodu + QStringLiteral("). Preto zadaj radšej menšie číslo."),
                            MessageIcon::Warning, QStringLiteral("Veľké číslo"));
    } else if (f.modd == 1 && failure == Failure::Overflow) {
        platform.messageBox(QStringLiteral("Pretečenie zásobníka príliš veľa znakov! Odober zbytočné informácie a "
                                           "skús zakódovať znova..."),
                            MessageIcon::Critical, QStringLiteral("Veľa znakov"));
    } else if (f.modd == 1 && failure == Failure::CodeFileFailed) {
        // A code file that cannot be written means someone tampers with it.
        platform.messageBox(QStringLiteral("Zistilo sa odstránenie alebo premiestnenie súbora so Xor kódmi! Program "
                                           "bude preto ukončený!"),
                            MessageIcon::Critical, QStringLiteral("Manipulovanie"));
        f.exitNow();
    }
    busy.off();
    progress.setValue(0);
}
