#include "coding/TextChangeStep.h"

#include "window/MainWindow.h"
#include "app/Session.h"
#include "textbox/TextBox.h"
#include "coding/AutoCoding.h"
#include "coding/CodingState.h"
#include "files/FileMessages.h"
#include "files/Limits.h"
#include "platform/Platform.h"

#include <QAction>

TextChangeStep::TextChangeStep(const AppContext &context, AutoCoding &autoCoding)
    : QObject(&context.form), m_ctx(context), m_autoCoding(autoCoding), m_codeFile(context.paths) {
    // tex follows the box change by change, so recording it costs as much as
    // the change, not the whole text.
    connect(m_ctx.form.textBox, &TextBox::spliced, this,
            [this](const TextSplice &splice) { m_ctx.session.noteTextChange(splice); });
    connect(m_ctx.form.textBox, &TextBox::changed, this, &TextChangeStep::run);
}

void TextChangeStep::run() {
    TextBox &box = *m_ctx.form.textBox;
    setWholeTextCommands();
    Q_EMIT countersDue();

    if (!m_autoCoding.codeTypedCharacter()) return;

    if (box.length() > kTextBoxLimit) {
        // Putting tex back runs this step again for the restored text.
        box.setText(m_ctx.session.tex());
        warnTextBoxFull(m_ctx.platform);
        return;
    }

    // An Xor-coded text lives in the code file too, so that decoding reads
    // the text as edited. When the file cannot be written tex stays as it was.
    if (!m_ctx.coding.textIsPlain() && m_ctx.coding.xorMethod() && !m_codeFile.write(box.text())) return;

    m_ctx.session.recordTex(box.text());
}

void TextChangeStep::setWholeTextCommands() {
    const Menus &m = m_ctx.form.menus;
    const CodingState &coding = m_ctx.coding;
    const bool empty = m_ctx.form.textBox->length() == 0;
    // Plain text and automatically coded text need a text; an encoded text
    // keeps the states its encoding left.
    if (!coding.encoded() || coding.autoCoding()) m.enable(CommandGroup::WholeText, !empty);
}
