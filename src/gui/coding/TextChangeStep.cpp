#include "coding/TextChangeStep.h"

#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "coding/AutoCoding.h"
#include "coding/CodeNumber.h"
#include "coding/XorCodeFile.h"
#include "platform/Platform.h"

#include <QAction>

TextChangeStep::TextChangeStep(Form1 &form, AutoCoding &autoCoding)
    : QObject(&form), m_form(form), m_autoCoding(autoCoding), m_codeFile(form.paths()) {
    connect(form.txtNote, &TextBox::changed, this, &TextChangeStep::run);
}

void TextChangeStep::run() {
    TextBox &box = *m_form.txtNote;
    setWholeTextCommands();
    showCounters();

    if (!m_autoCoding.codeTypedCharacter()) return;

    if (box.length() > kTextBoxLimit) {
        // Putting tex back runs this step again for the restored text.
        box.setText(m_form.tex);
        m_form.platform().messageBox(QStringLiteral("Viac ako 32766 znakov nie je možné napísať!"),
                                     MessageIcon::Warning, QStringLiteral("Textbox je zaplnený"));
        return;
    }

    // An Xor-coded text lives in the code file too, so that decoding reads
    // the text as edited. When the file cannot be written tex stays as it was.
    if (!m_form.menus.mnuZakodovat->isEnabled() && m_form.kodovanie == QLatin1String("X") &&
        !m_codeFile.write(box.text()))
        return;

    m_form.tex = box.text();
}

void TextChangeStep::setWholeTextCommands() {
    const Menus &m = m_form.menus;
    const bool empty = m_form.txtNote->length() == 0;
    const auto setAll = [&](bool on) {
        for (QAction *item : {m.mnuDelete, m.mnuCopy, m.mnuCely}) item->setEnabled(on);
    };
    // A later rule overrides an earlier one; with none holding they stay as they are.
    if (m_form.zakodovane == 0) {
        if (empty) m.mnuCely->setEnabled(false);
        else setAll(true);
    }
    if (m.mnuZakodovat->isEnabled()) setAll(!empty);
    if (m.mnuAuto->isChecked()) setAll(!empty);
}

void TextChangeStep::showCounters() {
    const TextBox &box = *m_form.txtNote;
    m_form.Label3->setText(QStringLiteral("Znaky: ") + QString::number(box.length()));
    m_form.Label5->setText(QStringLiteral("Riadky: ") + QString::number(box.lineCount()));
    m_form.Label4->setText(QStringLiteral("Vybraných znakov: ") + QString::number(box.selLength()));
}
