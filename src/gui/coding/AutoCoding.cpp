#include "coding/AutoCoding.h"

#include "textbox/Cp1250Text.h"
#include "desktop/DateTexts.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "textbox/TextBox.h"
#include "coding/CodePrompt.h"
#include "coding/CodingState.h"
#include "coding/StatusLine.h"
#include "core/ascii_coder.h"
#include "files/FileHistory.h"
#include "files/UnsavedTextGuard.h"
#include "platform/Platform.h"

#include <QAction>
#include <QDate>

AutoCoding::AutoCoding(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuAuto, [this] { mnuAuto_Click(); });
    // Undoing a coded keystroke would put a plain character into the coded
    // text, so the box's undo waits while automatic coding is on, however
    // it is switched (here, or by decoding).
    connect(&m_ctx.coding, &CodingState::changed, this,
            [this] { m_ctx.form.textBox->setUndoAllowed(!m_ctx.coding.autoCoding()); });
}

std::string AutoCoding::greeting() {
    return toBytes(QStringLiteral("Dnes je: ") + shortDate(QDate::currentDate()) +
                   QStringLiteral("!\r\nVítaj v mojom programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."));
}

void AutoCoding::mnuAuto_Click() {
    if (m_ctx.coding.autoCoding()) switchOff();
    else switchOn();
}

void AutoCoding::switchOn() {
    // The box is emptied for the coded typing.
    if (!UnsavedTextGuard(m_ctx).mayDiscard()) return;
    Platform &platform = m_ctx.platform;
    CodingState &coding = m_ctx.coding;
    const CodeAnswer answer = askCode(platform, coding, CodePurpose::AutoCode, CodingState::Method::Ascii);
    if (answer.kind == CodeAnswer::Kind::Cancelled) return;
    if (answer.kind == CodeAnswer::Kind::Refused) {
        sayCodeRefused(platform, CodingState::Method::Ascii);
        return;
    }
    // Cleared while automatic coding is still off, so nothing is coded.
    m_ctx.form.textBox->setText("");
    m_ctx.files.setForm(m_ctx.files.newTextForm());
    m_ctx.files.setHeld({});
    coding.setCodingTyped(true);
    m_ctx.form.setStatus(status_line::prefix(CodingState::Method::Ascii) + coding.typedCode());
    setMenus(true);
    coding.setAutoCoding(true);
    m_ctx.form.menus.mnuAuto->setChecked(true);
}

void AutoCoding::switchOff() {
    // The coded typing gives way to the greeting.
    if (!UnsavedTextGuard(m_ctx).mayDiscard()) return;
    CodingState &coding = m_ctx.coding;
    // The greeting is the program's own text, never a typed character, even
    // when it happens to be one character longer than the coded text.
    const bool codingTyped = coding.codingTyped();
    coding.setCodingTyped(false);
    m_ctx.form.textBox->setText(greeting());
    m_ctx.files.setForm(m_ctx.files.newTextForm());
    m_ctx.files.setHeld(m_ctx.form.textBox->text());
    coding.setCodingTyped(codingTyped);
    m_ctx.form.setStatus(status_line::plain(CodingState::Method::Ascii));
    setMenus(false);
    coding.setAutoCoding(false);
    m_ctx.form.menus.mnuAuto->setChecked(false);
}

void AutoCoding::setMenus(bool on) {
    const Menus &m = m_ctx.form.menus;
    // While coding as the user types, only decoding and inserting the code
    // make sense; encoding, method and mode, files, undo and the letter tools
    // wait until it is off.
    m.enable(CommandGroup::LockedWhileAutoCoding, !on);
    m.mnuDekodovat->setEnabled(on);
    m.mnuNajstKod->setEnabled(on);
    m.mnuKod->setEnabled(on);
}

bool AutoCoding::codeTypedCharacter() {
    CodingState &coding = m_ctx.coding;
    TextBox &box = *m_ctx.form.textBox;
    const std::string &text = box.text();
    if (!coding.autoCoding() || !coding.codingTyped() || coding.encoded() || text.empty() ||
        text.size() != m_ctx.session.tex().size() + 1)
        return true;
    // The typed character is the one before the caret; with the caret at the
    // start no character was typed there.
    const int caret = box.selStart();
    if (caret < 1) return true;

    coding.setCodingTyped(false);
    box.setSelStart(caret - 1);
    box.setSelLength(1);
    const auto typed = static_cast<unsigned char>(box.selText().front());
    const auto code = readCode(coding.typedCode());
    const auto coded = code ? zk::asciiCodeTypedChar(typed, *code) : std::nullopt;
    if (!coded) {
        m_ctx.platform.messageBox(
            QStringLiteral("Zadal si príliš veľký ASCII kód! Napísaný znak sa ním nedá zakódovať"),
            MessageIcon::Critical, QStringLiteral("Veľký ASCII kód"));
        box.setText(m_ctx.session.tex()); // the typed character is dropped
        coding.setCodingTyped(true);
        return false;
    }
    // Runs the text-change step nested; with coding of typed characters off it codes nothing.
    box.setSelText(std::string(1, static_cast<char>(*coded)));
    coding.setCodingTyped(true);
    return true;
}
