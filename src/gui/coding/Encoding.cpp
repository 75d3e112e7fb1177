#include "coding/Encoding.h"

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
#include "coding/StatusLine.h"
#include "core/ascii_coder.h"
#include "core/roundtrip_check.h"
#include "core/xor_coder.h"
#include "files/FileHistory.h"
#include "files/FileMessages.h"
#include "files/LastFileLine.h"
#include "files/Limits.h"
#include "files/TextFiles.h"
#include "files/UnsavedTextGuard.h"
#include "platform/Platform.h"

#include <QAction>

Encoding::Encoding(const AppContext &context)
    : QObject(&context.form), m_ctx(context), m_codeFile(context.paths) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuZakodovat, [this] { mnuZakodovat_Click(); });
}

void Encoding::mnuZakodovat_Click() {
    MainWindow &f = m_ctx.form;
    Platform &platform = m_ctx.platform;
    CodingState &coding = m_ctx.coding;
    const bool ascii = !coding.xorMethod();
    CommandScope scope(platform, *f.progressBar, [this] { status_line::showPlain(m_ctx.form, m_ctx.coding); });

    f.cap();

    const CodeAnswer answer = askCode(platform, coding, CodePurpose::Encode, coding.method());
    if (answer.kind == CodeAnswer::Kind::Cancelled) return;
    if (answer.kind == CodeAnswer::Kind::Refused) {
        sayCodeRefused(platform, coding.method());
        return;
    }
    const double code = answer.code;

    const std::string plain = f.textBox->text();
    if (plain.empty()) {
        platform.messageBox(QStringLiteral("V textboxe nemáš napísaný žiadny text na zakódovanie."),
                            MessageIcon::Warning, QStringLiteral("Žiadny text"));
        return;
    }

    scope.busy();
    const int nekodovatBefore = coding.nekodovat;
    coding.nekodovat = 0;
    CodingProgress progress(&scope.bar());
    progress.set(0, static_cast<int>(plain.size()), 0);

    // The Xor method reads only enterPlain.
    const zk::AsciiEncodeOptions options{.enterPlain = coding.enterPlain(),
                                         .eofProtection = coding.eofProtection(),
                                         .autoNedekodovat = coding.autoNedekodovat()};
    zk::CodingResult coded;
    if (ascii) {
        coded = zk::asciiEncode(plain, code, options, progress.rising());
        const std::size_t reached = coded.ok() ? plain.size() : coded.failure->position;
        coding.nekodovat = fenceStateAt(plain, zk::kNekodovatMarker, reached);
    } else {
        coded = zk::xorEncode(plain, code, coding.enterPlain(), progress.rising());
    }
    if (!coded.ok()) {
        const Failure failure =
            coded.failure->kind == zk::CodingFailureKind::CannotEncode ? Failure::CannotEncode : Failure::Overflow;
        fail(failure, scope);
        return;
    }
    // Only a result that will be used is checked (one too long for the text
    // box is refused below), and before the code file is written, so that
    // "Nie" leaves every file as it was.
    const bool tooLong = coded.text.size() > static_cast<std::size_t>(kTextBoxLimit);
    if (!tooLong && !decodesBackOrUserAgrees(plain, coded.text, code, options, scope)) {
        coding.nekodovat = nekodovatBefore;
        return;
    }
    // Decoding in mode 1 reads the Xor-coded text back from the code file.
    // A code file that cannot be written (a full disk, a read-only folder) is
    // said, and the text stays plain.
    if (!ascii) {
        const WriteOutcome written = m_codeFile.write(coded.text);
        if (!written) {
            scope.restore();
            warnNotSaved(platform, m_codeFile.path(), written.reason);
            return;
        }
    }
    scope.idle();

    // Refused in both modes: the code file above already holds the long result.
    if (tooLong) {
        f.textBox->setText(m_ctx.session.tex());
        warnTextBoxFull(platform);
        progress.set(0, 1, 0);
        return;
    }

    if (coding.mode() == CodingState::Mode::Two) {
        saveCodedFile(coded.text, scope);
        return;
    }

    const bool wasUnsaved = UnsavedTextGuard(m_ctx).unsaved();
    f.textBox->setText(coded.text);
    m_ctx.files.carryHeld(wasUnsaved, f.textBox->text());
    platform.beep();
    enterEncodedState();
    status_line::showCode(f, coding);
    coding.setEncoded(true);
    coding.setLockOwed(true);
    // The progress bar stays full.
    scope.finish();
}

bool Encoding::decodesBackOrUserAgrees(const std::string &plain, const std::string &coded, double code,
                                      const zk::AsciiEncodeOptions &options, CommandScope &scope) {
    const CodingState &coding = m_ctx.coding;
    const auto method = coding.xorMethod() ? zk::CodingMethod::Xor : zk::CodingMethod::Ascii;
    const zk::RoundTripResult check =
        zk::checkCodedRoundTrip(plain, coded, method, code, toBytes(coding.typedCode()), options);
    if (check.reversible()) return true;
    scope.idle(); // no busy pointer over the question
    return m_ctx.platform.askYesNo(fromBytes(zk::roundTripWarningMessage(plain, check)), MessageIcon::Warning,
                                   fromBytes(zk::roundTripWarningTitle()), /*defaultYes=*/false);
}

void Encoding::saveCodedFile(const std::string &coded, CommandScope &scope) {
    Platform &platform = m_ctx.platform;
    platform.beep();
    FileDialogRequest request;
    request.title = QStringLiteral("Uložiť súbor ako");
    request.filter = codedfile::filter();
    request.askBeforeOverwrite = true;
    const auto chosen = platform.saveFileDialog(request);
    if (!chosen) return; // Cancel
    if (chosen->isEmpty()) {
        platform.messageBox(QStringLiteral("Nezadal si meno súbora!"), MessageIcon::Warning,
                            QStringLiteral("Chýbný názov"));
        return;
    }
    // A failed write leaves any earlier file and the last-file line as they were.
    const WriteOutcome written = writeTextFile(*chosen, coded);
    if (!written) {
        scope.restore();
        warnNotSaved(platform, *chosen, written.reason);
        return;
    }
    m_ctx.form.lastFileLine->setText(lastFileLine(*chosen));
    // The coded file holds the text: decoded with its code it comes back.
    m_ctx.files.setHeld(m_ctx.form.textBox->text());
}

void Encoding::enterEncodedState() {
    MainWindow &f = m_ctx.form;
    const Menus &m = f.menus;
    CodingState &coding = m_ctx.coding;
    coding.setFence(CodingState::Fence::Nedekodovat);
    m.mnuNekod->setText(QStringLiteral("Vložiť <nedekodov&at>"));
    m.enable(CommandGroup::DecodeAndReset, true);
    m.enable(CommandGroup::LockedWhileEncoded, false);
    if (!coding.typingAllowed()) {
        m.enable(CommandGroup::EncodedTypingLocked, false);
        f.textBox->setLocked(true);
    } else {
        // Typing allowed: the user may edit the coded text and put
        // "<nedekodovat>" fences and the code marker into it.
        m.enable(CommandGroup::EncodedTypingAllowed, true);
        m.mnuDelete->setEnabled(false);
        f.textBox->setLocked(false);
        if (!coding.xorMethod()) m.mnuNekod->setEnabled(true);
    }
}

void Encoding::fail(Failure failure, CommandScope &scope) {
    Platform &platform = m_ctx.platform;
    const int mode = m_ctx.coding.modd();
    scope.restore();
    if (failure == Failure::CannotEncode) {
        platform.messageBox(QStringLiteral("V texte sa vyskytol znak, ktorý sa nedá zakódovať týmto číslom (") +
                                m_ctx.coding.typedCode() + QStringLiteral("). Preto zadaj radšej menšie číslo."),
                            MessageIcon::Warning, QStringLiteral("Veľké číslo"));
    } else if (mode == 1 && failure == Failure::Overflow) {
        platform.messageBox(QStringLiteral("Pretečenie zásobníka príliš veľa znakov! Odober zbytočné informácie a "
                                           "skús zakódovať znova..."),
                            MessageIcon::Critical, QStringLiteral("Veľa znakov"));
    }
}
