#include "coding/Decoding.h"

#include "app/ClickableLabel.h"
#include "app/Cp1250Text.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "coding/BusyPointer.h"
#include "coding/CodeNumber.h"
#include "coding/CodedFile.h"
#include "coding/CodingOptions.h"
#include "coding/CodingProgress.h"
#include "coding/Fences.h"
#include "coding/XorCodeFile.h"
#include "core/ascii_coder.h"
#include "core/numbers.h"
#include "core/xor_coder.h"
#include "platform/Platform.h"

#include <QAction>
#include <QFileInfo>
#include <QLocale>

namespace {

// The largest coded file that mode 2 opens: a full text box and its line end.
constexpr qint64 kLargestCodedFile = 32768;

} // namespace

Decoding::Decoding(Form1 &form) : QObject(&form), m_form(form), m_codeFile(form.paths()) {
    form.onClick(form.menus.mnuDekodovat, [this] { mnuDekodovat_Click(); });
}

void Decoding::mnuDekodovat_Click() {
    Form1 &f = m_form;
    Platform &platform = f.platform();
    Run run{f.kodovanie != QLatin1String("X"), f.modd == 2, {}, {}};
    BusyPointer busy(platform);
    CodingProgress progress(f.ProgressBar1);

    f.cap();
    if (run.mode2 && !openCodedFile(run, busy, progress)) return;

    f.zakodovane = 0;
    if (f.txtNote->length() == 0) {
        platform.messageBox(QStringLiteral("Pozor v textovom poli nemáš nič napísané!"), MessageIcon::Warning,
                            QStringLiteral("Chybný text"));
        f.codingOptions().resetStatusLine();
        return;
    }
    busy.on();

    // Mode 2 takes the code unchecked; one that is not a number ends the run.
    const auto code = readCode(f.cislo_kodu);
    if (!code) {
        failOther(run, busy, progress);
        return;
    }
    zk::CodingResult decoded;
    if (run.ascii) {
        decoded = decodeAscii(*code, progress);
    } else {
        auto fromSource = decodeXor(run, *code, busy, progress);
        if (!fromSource) return;
        decoded = std::move(*fromSource);
    }
    if (!decoded.ok()) {
        failCoding(run, *decoded.failure, busy, progress);
        return;
    }

    f.txtNote->setText(decoded.text);
    busy.off();
    progress.setValue(0);

    if (run.mode2) {
        f.codingOptions().resetStatusLine();
        platform.beep();
        progress.setValue(0);
        return;
    }
    platform.beep();
    enterPlainState(run.ascii);
}

bool Decoding::openCodedFile(Run &run, BusyPointer &busy, CodingProgress &progress) {
    Form1 &f = m_form;
    Platform &platform = f.platform();
    run.remembered = f.txtNote->text();

    FileDialogRequest request;
    request.title = QStringLiteral("Otvoriť súbor");
    request.filter = codedfile::filter();
    request.mustExist = true;
    request.hideReadOnly = true;
    const auto chosen = platform.openFileDialog(request);
    if (!chosen || !QFileInfo(*chosen).isFile()) {
        failOther(run, busy, progress);
        return false;
    }
    const qint64 size = QFileInfo(*chosen).size();
    if (size > kLargestCodedFile) {
        const std::string grouped = zk::formatGrouped(size, toBytes(QLocale().groupSeparator()));
        platform.messageBox(QStringLiteral("Súbor zaberá viac ako 32766 bajtov presne: ") + fromBytes(grouped) +
                                QStringLiteral(" bajtov. A preto ho nie je možné otvoriť!"),
                            MessageIcon::Warning, QStringLiteral("Súbor zaberá viac ako 32 kB"));
        f.codingOptions().resetStatusLine();
        return false;
    }
    busy.on();
    auto content = Form1::FileText(*chosen);
    if (!content) {
        failOther(run, busy, progress);
        return false;
    }
    // Opening drops the line end that writing put after the text.
    if (content->size() >= 2 && content->ends_with("\r\n")) content->resize(content->size() - 2);
    f.txtNote->setText(*content);
    // A file of 32767 or 32768 bytes without a final line end does not fit:
    // the text box kept the earlier text and said so. The ASCII method would
    // decode that earlier text in the file's place, so it stops here; the Xor
    // method reads its numbers from the file itself and goes on.
    if (run.ascii && f.txtNote->text() != *content) {
        failOther(run, busy, progress);
        return false;
    }
    run.source = *chosen;

    const QString entry =
        run.ascii ? platform.inputBox(QStringLiteral("Napíš ASCII kód (číslo 255 až -255) na dekódovanie:"),
                                      QStringLiteral("ASCII kód na dekódovanie textu"))
                  : platform.inputBox(QStringLiteral("Napíš Xor kód (číslo 500 až -500) na dekódovanie:"),
                                      QStringLiteral("Xor kód na dekódovanie textu"));
    f.cislo_kodu = entry;
    if (entry.isEmpty()) {
        busy.off();
        f.txtNote->setText(run.remembered);
        f.codingOptions().resetStatusLine();
        return false;
    }
    f.Label2->setText(codedfile::lastFileLine(*chosen));
    return true;
}

zk::CodingResult Decoding::decodeAscii(double code, CodingProgress &progress) {
    Form1 &f = m_form;
    const std::string coded = f.txtNote->text();
    const int n = static_cast<int>(coded.size());
    f.nedekodovat = 0;
    // The bar falls from full towards 0 as the text is decoded.
    progress.set(0, n, n);
    if (f.menus.mnuAuto->isChecked()) return zk::asciiDecodeSimple(coded, code, progress.falling());
    zk::CodingResult decoded = zk::asciiDecodeFull(coded, code, toBytes(f.cislo_kodu), progress.falling());
    const std::size_t reached = decoded.ok() ? coded.size() : decoded.failure->position;
    f.nedekodovat = fenceStateAt(coded, zk::kNedekodovatMarker, reached);
    return decoded;
}

std::optional<zk::CodingResult> Decoding::decodeXor(const Run &run, double code, BusyPointer &busy,
                                                    CodingProgress &progress) {
    Form1 &f = m_form;
    // The numbers come from the code file in mode 1 and from the opened file in mode 2.
    const auto source = run.mode2 ? Form1::FileText(run.source) : m_codeFile.read();
    if (!source) {
        if (run.mode2) {
            failOther(run, busy, progress);
            return std::nullopt;
        }
        // The code file was removed or moved: the program's answer is to end.
        progress.setValue(0);
        f.platform().messageBox(QStringLiteral("Zistilo sa odstránenie alebo premiestnenie súboru so Xor kódmi! "
                                               "Program bude preto ukončený!"),
                                MessageIcon::Critical, QStringLiteral("Manipulovanie"));
        f.exitNow();
    }
    zk::CodingResult decoded = zk::xorDecode(*source, code);
    if (decoded.ok()) {
        f.txtNote->setText("");
        progress.setValue(0);
    }
    return decoded;
}

void Decoding::failCoding(const Run &run, const zk::CodingFailure &failure, BusyPointer &busy,
                          CodingProgress &progress) {
    Form1 &f = m_form;
    CodingOptions &options = f.codingOptions();
    if (failure.kind == zk::CodingFailureKind::CannotDecode) {
        f.setStatus((run.ascii ? QStringLiteral("ASCII kód: ") : QStringLiteral("Xor kód: ")) + f.cislo_kodu);
        busy.off();
        const int n = f.txtNote->length();
        progress.set(0, n, n);
        f.txtNote->setText(f.tex);
        if (run.mode2) {
            options.resetStatusLine();
            f.txtNote->setText(run.remembered);
            progress.set(0, 1, 0);
        }
        f.platform().messageBox(
            (run.mode2 ? QStringLiteral("Chyba, program nedokáže dekódovať súbor nachádzajú sa v ňom znaky, ktoré sa "
                                        "nedajú dekódovať číslom -")
                       : QStringLiteral("Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú "
                                        "dekódovať číslom -")) +
                f.cislo_kodu + QStringLiteral("!"),
            MessageIcon::Critical, QStringLiteral("Chyba!"));
        return;
    }
    // The first number 0, or a number too large: not written by the Xor encoder.
    options.resetStatusLine();
    busy.off();
    if (run.mode2) f.txtNote->setText(run.remembered);
    progress.set(0, 1, 0);
    f.platform().messageBox(QStringLiteral("Chyba, tento súbor nie je zakódovaný Xor kódom!"), MessageIcon::Critical,
                            QStringLiteral("Chyba!"));
}

void Decoding::failOther(const Run &, BusyPointer &busy, CodingProgress &progress) {
    m_form.codingOptions().resetStatusLine();
    busy.off();
    progress.setValue(0);
}

void Decoding::enterPlainState(bool ascii) {
    Form1 &f = m_form;
    const Menus &m = f.menus;
    m.mnuNekod->setText(QStringLiteral("Vložiť <nekodov&at>"));
    m.mnuAuto->setChecked(false);
    f.txtNote->setLocked(false);
    for (QAction *item : {m.mnuZakodovat, m.mnuRiadky, m.mnuEnter, m.mnuMod1, m.mnuMod2, m.mnuASCII, m.mnuXor, m.mnuP,
                          m.mnuDiak, m.mnuDiak2, m.mnuDatum, m.mnuCas, m.mnuOpen, m.mnuPaste, m.mnuDelete, m.mnuSpat,
                          m.mnuVyb, m.mnuVyb2})
        item->setEnabled(true);
    for (QAction *item : {m.mnuDekodovat, m.mnuKod, m.mnuNew}) item->setEnabled(false);
    // Fences, automatic coding and EOF protection belong to the ASCII method.
    f.setStatus(ascii ? QStringLiteral("ASCII kód: nezakódované") : QStringLiteral("Xor kód: nezakódované"));
    for (QAction *item : {m.mnuNekod, m.mnuAuto, m.mnuEOF}) item->setEnabled(ascii);
}
