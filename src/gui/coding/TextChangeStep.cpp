#include "coding/TextChangeStep.h"

#include "app/Form1.h"
#include "app/Session.h"
#include "app/TextBox.h"
#include "coding/AutoCoding.h"
#include "coding/CodingState.h"
#include "files/Limits.h"
#include "platform/Platform.h"

#include <QAction>

TextChangeStep::TextChangeStep(const AppContext &context, AutoCoding &autoCoding)
    : QObject(&context.form), m_ctx(context), m_autoCoding(autoCoding), m_codeFile(context.paths) {
    connect(m_ctx.form.txtNote, &TextBox::changed, this, &TextChangeStep::run);
}

void TextChangeStep::run() {
    TextBox &box = *m_ctx.form.txtNote;
    setWholeTextCommands();
    Q_EMIT countersDue();

    if (!m_autoCoding.codeTypedCharacter()) return;

    if (box.length() > kTextBoxLimit) {
        // Putting tex back runs this step again for the restored text.
        box.setText(m_ctx.session.tex);
        m_ctx.platform.messageBox(QStringLiteral("Viac ako 32766 znakov nie je možné napísať!"),
                                  MessageIcon::Warning, QStringLiteral("Textbox je zaplnený"));
        return;
    }

    // An Xor-coded text lives in the code file too, so that decoding reads
    // the text as edited. When the file cannot be written tex stays as it was.
    if (!m_ctx.coding.textIsPlain() && m_ctx.coding.xorMethod() && !m_codeFile.write(box.text())) return;

    m_ctx.session.tex = box.text();
}

void TextChangeStep::setWholeTextCommands() {
    const Menus &m = m_ctx.form.menus;
    const CodingState &coding = m_ctx.coding;
    const bool empty = m_ctx.form.txtNote->length() == 0;
    // A later rule overrides an earlier one; with none holding they stay as they are.
    if (!coding.encoded()) {
        if (empty) m.mnuCely->setEnabled(false);
        else m.enable(CommandGroup::WholeText, true);
    }
    if (coding.textIsPlain()) m.enable(CommandGroup::WholeText, !empty);
    if (coding.autoCoding()) m.enable(CommandGroup::WholeText, !empty);
}
