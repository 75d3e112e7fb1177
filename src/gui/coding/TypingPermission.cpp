/*
 * Handles the mnuText toggle, which allows or forbids typing into an encoded text. It flips the
 * flag in CodingState and locks or unlocks the text box, using the owed-lock flag to remember a
 * lock that was lifted. It also switches the encoded-text editing commands and stores the new
 * choice in the settings.
 */
#include "coding/TypingPermission.h"

#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
#include "coding/CodingState.h"

#include <QAction>

TypingPermission::TypingPermission(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuText, [this] { mnuText_Click(); });
}

void TypingPermission::mnuText_Click() {
    const Menus &m = m_ctx.form.menus;
    CodingState &coding = m_ctx.coding;
    TextBox &box = *m_ctx.form.textBox;
    // The new permission is the opposite of the current one.
    const bool allowed = !coding.typingAllowed();
    coding.setTypingAllowed(allowed);
    if (!allowed) {
        // The encoded text owes a lock, now applied. Plain text is always
        // writable: the lock waits for the next encoding.
        if (coding.lockOwed() && coding.encoded()) {
            coding.setLockOwed(false);
            box.setLocked(true);
            // Delete goes off together with the lock.
            m.mnuDelete->setEnabled(false);
        }
    } else if (box.locked()) {
        // Records that this lock is owed again once typing is forbidden.
        coding.setLockOwed(true);
        box.setLocked(false);
    }
    // Plain text keeps its editing commands whatever the permission.
    if (coding.encoded()) m.enable(CommandGroup::EncodedTextEditing, allowed);
    m_ctx.settings.saveFlag(setting::Text, allowed);
}
