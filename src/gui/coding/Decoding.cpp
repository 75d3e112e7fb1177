#include "coding/Decoding.h"

#include "window/ClickableLabel.h"
#include "app/CommandScope.h"
#include "textbox/Cp1250Text.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "textbox/TextBox.h"
#include "coding/CodePrompt.h"
#include "coding/CodedFile.h"
#include "coding/CodingProgress.h"
#include "coding/CodingState.h"
#include "coding/Fences.h"
#include "coding/PlainState.h"
#include "coding/StatusLine.h"
#include "core/ascii_coder.h"
#include "core/numbers.h"
#include "core/text_file_form.h"
#include "core/xor_coder.h"
#include "files/FileHistory.h"
#include "files/FileMessages.h"
#include "files/LastFileLine.h"
#include "files/Limits.h"
#include "files/TextFiles.h"
#include "files/UnsavedTextGuard.h"
#include "platform/Platform.h"

#include <QAction>
#include <QFileInfo>
#include <QLocale>

Decoding::Decoding(const AppContext &context)
    : QObject(&context.form), m_ctx(context), m_codeFile(context.paths) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuDekodovat, [this] { mnuDekodovat_Click(); });
}

void Decoding::mnuDekodovat_Click() { run(nullptr); }

void Decoding::decodeWithChosenCode(const CodeChooser &choose) { run(&choose); }

void Decoding::run(const CodeChooser *choose) {
    MainWindow &f = m_ctx.form;
    Platform &platform = m_ctx.platform;
    CodingState &coding = m_ctx.coding;
    Run run{!coding.xorMethod(), coding.mode() == CodingState::Mode::Two, {}, {}};
    if (choose && !run.mode2 && !chooseModeOneCode(run, *choose)) return;
    // Mode 2 puts a coded file's text in the box's place.
    if (run.mode2 && !UnsavedTextGuard(m_ctx).mayDiscard()) return;
    const bool wasUnsaved = UnsavedTextGuard(m_ctx).unsaved();
    CommandScope scope(platform, *f.progressBar, [this, mode2 = run.mode2] { showRefused(mode2); });

    f.cap();
    if (run.mode2 && openCodedFile(run, scope, choose) != Step::GoOn) return;

    // The flag is off while the decoded text goes in (the code file must
    // not get it); a run that stops before that leaves it as it was, in step
    // with the menus, which it has not touched.
    struct FlagBack {
        CodingState &coding;
        bool was;
        bool decoded = false;
        ~FlagBack() {
            if (!decoded) coding.setEncoded(was);
        }
    } flagBack{coding, coding.encoded()};
    coding.setEncoded(false);
    if (f.textBox->length() == 0) {
        platform.messageBox(QStringLiteral("Pozor v textovom poli nemáš nič napísané!"), MessageIcon::Warning,
                            QStringLiteral("Chybný text"));
        return;
    }
    scope.busy();
    CodingProgress progress(&scope.bar());

    // Mode 2 takes the code unchecked; one that is not a number ends the run.
    const auto code = readCode(coding.typedCode());
    if (!code) return;
    zk::CodingResult decoded;
    if (run.ascii) {
        decoded = decodeAscii(*code, progress);
    } else {
        const Step step = decodeXor(run, *code, progress, scope, decoded);
        if (step == Step::EndProgram) platform.exitNow(0);
        if (step != Step::GoOn) return;
    }
    if (!decoded.ok()) {
        failCoding(run, *decoded.failure, scope, progress);
        return;
    }

    if (run.mode2) {
        // A text coded with LF line ends shows its lines; one coded with the
        // box's CR LF (a Linux file opened, or read by zakrutnik-kod --utf8)
        // is saved in the form of new texts.
        zk::textfile::Loaded plain = zk::textfile::loadDecoded(decoded.text, m_ctx.files.newTextForm());
        if (plain.text.size() > static_cast<std::size_t>(kTextBoxLimit)) {
            refuseTooLong(run, scope);
            return;
        }
        f.textBox->setText(plain.text);
        m_ctx.files.setForm(plain.form);
        m_ctx.files.setHeld(f.textBox->text());
    } else {
        f.textBox->setText(decoded.text);
        m_ctx.files.carryHeld(wasUnsaved, f.textBox->text());
    }
    flagBack.decoded = true;
    scope.idle();
    progress.setValue(0);

    platform.beep();
    if (run.mode2) return; // the status line of the plain state comes back
    enterPlainState(m_ctx);
    scope.finish();
}

bool Decoding::chooseModeOneCode(const Run &run, const CodeChooser &choose) {
    const std::string text = m_ctx.form.textBox->text();
    // Nothing to look at: said as F3 says it, but nothing changes.
    if (text.empty()) {
        m_ctx.platform.messageBox(QStringLiteral("Pozor v textovom poli nemáš nič napísané!"), MessageIcon::Warning,
                                  QStringLiteral("Chybný text"));
        return false;
    }
    std::optional<std::string> source = text;
    if (!run.ascii) {
        source = m_codeFile.read();
        // Without its code file F3 fails whatever the code, and ends the
        // program; decoding goes that way with the code in force.
        if (!source) return true;
    }
    const auto code = choose({std::move(*source), run.ascii, m_ctx.coding.autoCoding()});
    if (!code) return false;
    m_ctx.coding.setCode(*code);
    return true;
}

Decoding::Step Decoding::openCodedFile(Run &run, CommandScope &scope, const CodeChooser *choose) {
    MainWindow &f = m_ctx.form;
    Platform &platform = m_ctx.platform;
    run.remembered = f.textBox->text();

    FileDialogRequest request;
    request.title = QStringLiteral("Otvoriť súbor");
    request.filter = codedfile::filter();
    request.mustExist = true;
    request.hideReadOnly = true;
    const auto chosen = platform.openFileDialog(request);
    if (!chosen || !QFileInfo(*chosen).isFile()) {
        scope.bar();
        return Step::Stop;
    }
    const qint64 size = QFileInfo(*chosen).size();
    if (size > kLargestFile) {
        warnFileTooLarge(platform, size);
        return Step::Stop;
    }
    scope.busy();
    ReadOutcome read = readTextFile(*chosen, kLargestFile);
    if (read.tooLarge()) {
        scope.bar();
        warnFileTooLarge(platform, read.size);
        return Step::Stop;
    }
    auto &content = read.text;
    if (!content) {
        scope.bar();
        return Step::Stop;
    }
    dropWrittenLineEnd(*content);
    // Nothing to decode: said before the user's text is replaced, so it stays.
    if (content->empty()) {
        scope.restore();
        platform.messageBox(QStringLiteral("Pozor v textovom poli nemáš nič napísané!"), MessageIcon::Warning,
                            QStringLiteral("Chybný text"));
        return Step::Stop;
    }
    // The search chooses the code before the box shows the file, so that
    // choosing none leaves the box as it was. The Xor numbers are the same
    // with or without the file's last line end.
    if (choose) {
        const auto code = (*choose)({*content, run.ascii, m_ctx.coding.autoCoding()});
        if (!code) {
            scope.idle();
            return Step::Stop;
        }
        m_ctx.coding.setCode(*code);
    }
    f.textBox->setText(*content);
    // A file of 32767 or 32768 bytes without a final line end does not fit:
    // the text box kept the earlier text and said so. The ASCII method would
    // decode that earlier text in the file's place, so it stops here; the Xor
    // method reads its numbers from the file itself and goes on.
    if (run.ascii && f.textBox->text() != *content) {
        scope.bar();
        return Step::Stop;
    }
    run.source = *chosen;

    const CodeAnswer answer = choose ? CodeAnswer{CodeAnswer::Kind::Accepted}
                                     : askCode(platform, m_ctx.coding, CodePurpose::Decode, m_ctx.coding.method());
    if (answer.kind == CodeAnswer::Kind::Cancelled) {
        scope.idle();
        f.textBox->setText(run.remembered);
        return Step::Stop;
    }
    // A code that is no number is refused like at every other code prompt,
    // and the text comes back as after Cancel.
    if (answer.kind == CodeAnswer::Kind::Refused) {
        f.textBox->setText(run.remembered);
        scope.restore();
        sayCodeRefused(platform, m_ctx.coding.method());
        return Step::Stop;
    }
    f.lastFileLine->setText(lastFileLine(*chosen));
    return Step::GoOn;
}

zk::CodingResult Decoding::decodeAscii(double code, CodingProgress &progress) {
    CodingState &coding = m_ctx.coding;
    const std::string coded = m_ctx.form.textBox->text();
    const int n = static_cast<int>(coded.size());
    coding.nedekodovat = 0;
    // The bar falls from full towards 0 as the text is decoded.
    progress.set(0, n, n);
    if (coding.autoCoding()) return zk::asciiDecodeSimple(coded, code, progress.falling());
    zk::CodingResult decoded = zk::asciiDecodeFull(coded, code, toBytes(coding.typedCode()), progress.falling());
    const std::size_t reached = decoded.ok() ? coded.size() : decoded.failure->position;
    coding.nedekodovat = fenceStateAt(coded, zk::kNedekodovatMarker, reached);
    return decoded;
}

Decoding::Step Decoding::decodeXor(const Run &run, double code, CodingProgress &progress, CommandScope &scope,
                                   zk::CodingResult &decoded) {
    // The numbers come from the code file in mode 1 and from the opened file in mode 2.
    const auto source = run.mode2 ? FileText(run.source) : m_codeFile.read();
    if (!source) {
        if (run.mode2) return Step::Stop;
        // The code file was removed or moved: the program's answer is to end.
        progress.setValue(0);
        m_ctx.platform.messageBox(QStringLiteral("Zistilo sa odstránenie alebo premiestnenie súboru so Xor kódmi! "
                                                 "Program bude preto ukončený!"),
                                  MessageIcon::Critical, QStringLiteral("Manipulovanie"));
        return Step::EndProgram;
    }
    decoded = zk::xorDecode(*source, code);
    if (!decoded.ok()) return Step::GoOn;
    // A text the box cannot hold is refused before the box is touched, so the
    // coded text stays in the box and in the code file.
    if (decoded.text.size() > static_cast<std::size_t>(kTextBoxLimit)) {
        refuseTooLong(run, scope);
        return Step::Stop;
    }
    m_ctx.form.textBox->setText("");
    progress.setValue(0);
    return Step::GoOn;
}

void Decoding::failCoding(const Run &run, const zk::CodingFailure &failure, CommandScope &scope,
                          CodingProgress &progress) {
    MainWindow &f = m_ctx.form;
    const CodingState &coding = m_ctx.coding;
    if (failure.kind == zk::CodingFailureKind::CannotDecode) {
        status_line::showCode(f, coding);
        scope.idle();
        const int n = f.textBox->length();
        progress.set(0, n, n);
        f.textBox->setText(m_ctx.session.tex());
        if (run.mode2) {
            status_line::showPlain(f, coding);
            f.textBox->setText(run.remembered);
            progress.set(0, 1, 0);
        }
        // The status line and the bar stay as they are now.
        scope.finish();
        m_ctx.platform.messageBox(
            (run.mode2 ? QStringLiteral("Chyba, program nedokáže dekódovať súbor nachádzajú sa v ňom znaky, ktoré sa "
                                        "nedajú dekódovať číslom -")
                       : QStringLiteral("Chyba, program nedokáže dekódovať text zadal si znaky, ktoré sa nedajú "
                                        "dekódovať číslom -")) +
                coding.typedCode() + QStringLiteral("!"),
            MessageIcon::Critical, QStringLiteral("Chyba!"));
        return;
    }
    // The first number 0, or a number too large: not written by the Xor encoder.
    showRefused(run.mode2);
    scope.idle();
    if (run.mode2) f.textBox->setText(run.remembered);
    progress.set(0, 1, 0);
    scope.finish();
    m_ctx.platform.messageBox(QStringLiteral("Chyba, tento súbor nie je zakódovaný Xor kódom!"),
                              MessageIcon::Critical, QStringLiteral("Chyba!"));
}

void Decoding::showRefused(bool mode2) {
    // Mode 1 refused to decode: the text is still coded with the code in
    // force, and the menus still say so; the status line says it too.
    if (mode2) status_line::showPlain(m_ctx.form, m_ctx.coding);
    else status_line::showCode(m_ctx.form, m_ctx.coding);
}

void Decoding::refuseTooLong(const Run &run, CommandScope &scope) {
    MainWindow &f = m_ctx.form;
    CodingState &coding = m_ctx.coding;
    scope.restore();
    // Nothing was decoded: mode 1 stays in the encoded state it was in, with
    // its code on the status line; mode 2 gives back the text from before the
    // file was opened.
    if (run.mode2) {
        f.textBox->setText(run.remembered);
    } else {
        coding.setEncoded(true);
        status_line::showCode(f, coding);
    }
    warnTextBoxFull(m_ctx.platform);
}
