/*
 * Handles the menu commands for method, mode, stored options, marker insertion, the status line
 * click and the reset. Each handler changes CodingState, sets menu marks, captions and enabled
 * items, and stores the choice in the settings. CodingState's changed signal drives
 * showOptionMarks, so the option check marks follow the state whoever changes it. Automatic coding
 * is only made available when the method is ASCII and the mode is one, which is why the method and
 * mode handlers each check the other setting.
 */
#include "coding/CodingOptions.h"

#include "window/ClickableLabel.h"
#include "textbox/Cp1250Text.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "app/Session.h"
#include "textbox/TextBox.h"
#include "app/Welcome.h"
#include "coding/CodingState.h"
#include "coding/PlainState.h"
#include "coding/StatusLine.h"
#include "files/FileHistory.h"
#include "files/UnsavedTextGuard.h"
#include "platform/Platform.h"

#include <QAction>
#include <QProgressBar>

CodingOptions::CodingOptions(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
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
    connect(form.statusLine, &ClickableLabel::clicked, this, &CodingOptions::Label1_Click);
    // Kept in step through the signal rather than in each handler, since decoding or startup may
    // also change options.
    connect(&m_ctx.coding, &CodingState::changed, this, &CodingOptions::showOptionMarks);
}

void CodingOptions::showOptionMarks() {
    const Menus &m = m_ctx.form.menus;
    const CodingState &coding = m_ctx.coding;
    // Each mark is set from state, not toggled, so a repeated signal leaves the marks correct.
    m.mnuEnter->setChecked(coding.enterPlain());
    m.mnuEOF->setChecked(coding.eofProtection());
    m.mnuAutoNedek->setChecked(coding.autoNedekodovat());
    m.mnuText->setChecked(coding.typingAllowed());
}

void CodingOptions::mnuASCII_Click() {
    const Menus &m = m_ctx.form.menus;
    CodingState &coding = m_ctx.coding;
    m.mnuASCII->setChecked(true);
    m.mnuXor->setChecked(false);
    m.mnuKod->setText(QStringLiteral("Vložiť &ASCII kód"));
    coding.setMethod(CodingState::Method::Ascii);
    status_line::showPlain(m_ctx.form, coding);
    // ASCII brings back the fence and EOF items that Xor disables through the AsciiOnly group.
    for (QAction *item : {m.mnuAutoNedek, m.mnuNekod, m.mnuEOF}) item->setEnabled(true);
    // Stored as 0 for ASCII and 1 for Xor.
    m_ctx.settings.save(setting::Asci, 0);
    // Automatic coding also needs mode one; in mode two it stays disabled.
    if (coding.mode() == CodingState::Mode::One) m.mnuAuto->setEnabled(true);
}

void CodingOptions::mnuXor_Click() {
    const Menus &m = m_ctx.form.menus;
    m.mnuASCII->setChecked(false);
    m.mnuXor->setChecked(true);
    m.mnuKod->setText(QStringLiteral("Vložiť &Xor kód"));
    m_ctx.coding.setMethod(CodingState::Method::Xor);
    status_line::showPlain(m_ctx.form, m_ctx.coding);
    // Besides the ASCII-only items, it leaves mnuAuto's state to that group.
    m.enable(CommandGroup::AsciiOnly, false);
    m_ctx.settings.save(setting::Asci, 1);
}

void CodingOptions::mnuMod1_Click() {
    const Menus &m = m_ctx.form.menus;
    m.mnuMod1->setChecked(true);
    m.mnuMod2->setChecked(false);
    m_ctx.coding.setMode(CodingState::Mode::One);
    m.mnuZakodovat->setText(QStringLiteral("&Zakódovať"));
    m.mnuDekodovat->setText(QStringLiteral("&Dekódovať"));
    // Mode one has no decode-and-reset items; mode two turns them on.
    m.enable(CommandGroup::DecodeAndReset, false);
    m_ctx.settings.save(setting::Mod, 0);
    // Automatic coding needs ASCII as well as mode one.
    if (m_ctx.coding.ascii()) m.mnuAuto->setEnabled(true);
}

void CodingOptions::mnuMod2_Click() {
    const Menus &m = m_ctx.form.menus;
    m.mnuMod1->setChecked(false);
    m.mnuMod2->setChecked(true);
    m_ctx.coding.setMode(CodingState::Mode::Two);
    m.mnuZakodovat->setText(QStringLiteral("Uložiť &zakódované"));
    m.mnuDekodovat->setText(QStringLiteral("Otvoriť &dekódované"));
    m.enable(CommandGroup::DecodeAndReset, true);
    // Automatic coding is always off in mode two.
    m.mnuAuto->setEnabled(false);
    m_ctx.settings.save(setting::Mod, 1);
}

void CodingOptions::mnuEnter_Click() {
    // Toggles the current state, so a click flips it whatever the check mark showed.
    const bool on = !m_ctx.coding.enterPlain();
    m_ctx.coding.setEnterPlain(on);
    // The stored value is the inverse of the check mark.
    m_ctx.settings.save(setting::Enter, on ? 0 : 1);
}

void CodingOptions::mnuEOF_Click() {
    const bool on = !m_ctx.coding.eofProtection();
    m_ctx.coding.setEofProtection(on);
    // Stored through saveFlag, unlike Enter, so the value follows the check mark directly.
    m_ctx.settings.saveFlag(setting::Eof, on);
}

void CodingOptions::mnuAutoNedek_Click() {
    const bool on = !m_ctx.coding.autoNedekodovat();
    m_ctx.coding.setAutoNedekodovat(on);
    m_ctx.settings.saveFlag(setting::Nedek, on);
}

void CodingOptions::mnuNekod_Click() {
    // Plain text is fenced against encoding, coded text against decoding.
    m_ctx.form.textBox->setSelText(m_ctx.coding.fence() == CodingState::Fence::Nekodovat ? "<nekodovat>"
                                                                                          : "<nedekodovat>");
}

void CodingOptions::mnuKod_Click() {
    // Automatic coding must not code the marker's own characters.
    m_ctx.coding.setCodingTyped(false);
    // For example, a typed code of "12" inserts "(12)", turned into code page bytes.
    m_ctx.form.textBox->setSelText(toBytes(QStringLiteral("(") + m_ctx.coding.typedCode() + QStringLiteral(")")));
    m_ctx.coding.setCodingTyped(true);
}

void CodingOptions::Label1_Click() {
    const CodingState &coding = m_ctx.coding;
    // Before startup picks a method the label click does nothing.
    if (coding.method() == CodingState::Method::None) return;
    Platform &p = m_ctx.platform;
    const bool ascii = coding.ascii();
    // The status line shows a code unless it shows the plain state (its
    // whole text: a long code is shown cut short).
    if (m_ctx.form.status() != status_line::plain(coding.method()))
        p.messageBox(status_line::prefix(coding.method()) + coding.typedCode(), MessageIcon::Information,
                     ascii ? QStringLiteral("ASCII kód") : QStringLiteral("Xor kód"));
    else
        p.messageBox(QStringLiteral("Text nie je zakódovaný!"), MessageIcon::Information,
                     QStringLiteral("Nezakódovaný text"));
}

// Starts a new text after the unsaved-text guard agrees: clears the encoded flag, save target and
// progress, and in mode one restores the plain menu state. The box gets the welcome text only when
// the stored Hlaska value is 1, otherwise it is emptied; the file history then takes the box's new
// text as the held copy. Last, the ASCII or Xor items are enabled or disabled to match the method.
void CodingOptions::mnuNew_Click() {
    if (!UnsavedTextGuard(m_ctx).mayDiscard()) return;
    MainWindow &form = m_ctx.form;
    const Menus &m = form.menus;
    CodingState &coding = m_ctx.coding;
    coding.setEncoded(false);
    m_ctx.files.setSaveTarget({});
    form.progressBar->setValue(0);
    if (coding.mode() == CodingState::Mode::One) {
        // Every item as decoding leaves it, and the reset's own few.
        enterPlainState(m_ctx);
        // Added after enterPlainState, so these items end enabled whatever that call set.
        m.enable(CommandGroup::FreedByReset, true);
    }
    // A stored value that is no number counts as absent.
    if (m_ctx.settings.int16OrDefault(setting::Hlaska) == 1) {
        form.textBox->setText(welcomeText());
        m.mnuHlaska->setChecked(true);
    } else {
        form.textBox->setText("");
        m.mnuHlaska->setChecked(false);
    }
    // A new text, in the form of new texts.
    m_ctx.files.setForm(m_ctx.files.newTextForm());
    // Taken from the box after setText, so it matches the text the box actually holds.
    m_ctx.files.setHeld(form.textBox->text());
    status_line::showPlain(form, coding);
    if (coding.ascii()) {
        m.mnuAutoNedek->setEnabled(true);
        if (coding.mode() == CodingState::Mode::One) m.mnuAuto->setEnabled(true);
    } else if (coding.xorMethod()) {
        // Xor disables both; with Method::None neither item is touched.
        for (QAction *item : {m.mnuAuto, m.mnuAutoNedek}) item->setEnabled(false);
    }
}
