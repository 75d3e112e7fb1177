#include "tools/Counters.h"

#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "files/Limits.h"
#include "platform/Platform.h"

Counters::Counters(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    Form1 &form = m_ctx.form;
    connect(form.Label3, &ClickableLabel::clicked, this, &Counters::Label3_Click);
    connect(form.Label4, &ClickableLabel::clicked, this, &Counters::Label4_Click);
    connect(form.Label5, &ClickableLabel::clicked, this, &Counters::Label5_Click);
}

void Counters::refresh() {
    const Form1 &form = m_ctx.form;
    const TextBox &box = *form.txtNote;
    form.Label3->setText(QStringLiteral("Znaky: ") + QString::number(box.length()));
    form.Label5->setText(QStringLiteral("Riadky: ") + QString::number(box.lineCount()));
    showSelected();
}

void Counters::showSelected() {
    m_ctx.form.Label4->setText(QStringLiteral("Vybraných znakov: ") + QString::number(m_ctx.form.txtNote->selLength()));
}

void Counters::Label3_Click() {
    m_ctx.platform.messageBox(QStringLiteral("Celkový počet znakov v texte je: ") +
                                  QString::number(m_ctx.form.txtNote->length()) +
                                  QStringLiteral(" (maximálny počet znakov je ") + QString::number(kTextBoxLimit) +
                                  QLatin1Char(')'),
                              MessageIcon::Information, QStringLiteral("Počet znakov v texte"));
}

void Counters::Label4_Click() {
    m_ctx.platform.messageBox(QStringLiteral("Celkový počet vybraných znakov z textu je: ") +
                                  QString::number(m_ctx.form.txtNote->selLength()),
                              MessageIcon::Information, QStringLiteral("Vybraných znakov"));
}

void Counters::Label5_Click() {
    m_ctx.platform.messageBox(QStringLiteral("Celkový počet riadkov v texte je: ") +
                                  QString::number(m_ctx.form.txtNote->lineCount()),
                              MessageIcon::Information, QStringLiteral("Počet riadkov"));
}
