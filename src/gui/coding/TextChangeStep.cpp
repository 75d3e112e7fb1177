#include "coding/TextChangeStep.h"

#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/TextBox.h"

TextChangeStep::TextChangeStep(Form1 &form) : QObject(&form), m_form(form) {
    connect(form.txtNote, &TextBox::changed, this, &TextChangeStep::run);
}

void TextChangeStep::run() {
    TextBox &box = *m_form.txtNote;
    m_form.Label3->setText(QStringLiteral("Znaky: ") + QString::number(box.length()));
    m_form.Label5->setText(QStringLiteral("Riadky: ") + QString::number(box.lineCount()));
    m_form.Label4->setText(QStringLiteral("Vybraných znakov: ") + QString::number(box.selLength()));
    m_form.tex = box.text();
}
