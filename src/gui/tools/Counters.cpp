/*
 * Shows the character, line and selected-character counts in three labels and answers a click on
 * each with a message box. refresh rewrites all three labels from the text box. showSelected
 * rewrites only the selection label, so it can be called on its own when only the selection has
 * moved.
 */
#include "tools/Counters.h"

#include "window/ClickableLabel.h"
#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "files/Limits.h"
#include "platform/Platform.h"

Counters::Counters(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    // Each label's click is tied to its own message: charCounter to Label3_Click, selectionCounter
    // to Label4_Click, lineCounter to Label5_Click.
    connect(form.charCounter, &ClickableLabel::clicked, this, &Counters::Label3_Click);
    connect(form.selectionCounter, &ClickableLabel::clicked, this, &Counters::Label4_Click);
    connect(form.lineCounter, &ClickableLabel::clicked, this, &Counters::Label5_Click);
}

void Counters::refresh() {
    const MainWindow &form = m_ctx.form;
    const TextBox &box = *form.textBox;
    form.charCounter->setText(QStringLiteral("Znaky: ") + QString::number(box.length()));
    form.lineCounter->setText(QStringLiteral("Riadky: ") + QString::number(box.lineCount()));
    showSelected();
}

void Counters::showSelected() {
    m_ctx.form.selectionCounter->setText(QStringLiteral("Vybraných znakov: ") + QString::number(m_ctx.form.textBox->selLength()));
}

// Reads the count from the box at click time, not from the label, and adds the limit kTextBoxLimit
// in parentheses.
void Counters::Label3_Click() {
    m_ctx.platform.messageBox(QStringLiteral("Celkový počet znakov v texte je: ") +
                                  QString::number(m_ctx.form.textBox->length()) +
                                  QStringLiteral(" (maximálny počet znakov je ") + QString::number(kTextBoxLimit) +
                                  QLatin1Char(')'),
                              MessageIcon::Information, QStringLiteral("Počet znakov v texte"));
}

void Counters::Label4_Click() {
    m_ctx.platform.messageBox(QStringLiteral("Celkový počet vybraných znakov z textu je: ") +
                                  QString::number(m_ctx.form.textBox->selLength()),
                              MessageIcon::Information, QStringLiteral("Vybraných znakov"));
}

void Counters::Label5_Click() {
    m_ctx.platform.messageBox(QStringLiteral("Celkový počet riadkov v texte je: ") +
                                  QString::number(m_ctx.form.textBox->lineCount()),
                              MessageIcon::Information, QStringLiteral("Počet riadkov"));
}
