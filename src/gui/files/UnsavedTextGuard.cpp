#include "files/UnsavedTextGuard.h"

#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "files/FileHistory.h"
#include "files/TextSaver.h"
#include "platform/Platform.h"

bool UnsavedTextGuard::unsaved() const { return m_ctx.files.unsaved(m_ctx.form.textBox->text()); }

bool UnsavedTextGuard::mayDiscard() {
    if (!unsaved()) return true;
    const Answer answer = m_ctx.platform.askYesNoCancel(QStringLiteral("Text nie je uložený. Uložiť ho?"),
                                                        MessageIcon::Warning, QStringLiteral("Neuložený text"),
                                                        Answer::Yes);
    switch (answer) {
    case Answer::Yes: return TextSaver(m_ctx).save();
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    return false;
}

bool UnsavedTextGuard::maySessionEnd(bool mayAsk) {
    // Without a word with the user the session ends as it will; the text
    // cannot be saved without a name the user has not given.
    if (!mayAsk) return true;
    if (!mayDiscard()) return false;
    // The windows are closed as the session ends: that text is not asked
    // about again. Should the session go on after all, a further change asks.
    m_ctx.files.setHeld(m_ctx.form.textBox->text());
    return true;
}
