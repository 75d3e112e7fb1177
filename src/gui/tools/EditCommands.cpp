#include "tools/EditCommands.h"

#include "desktop/DateTexts.h"
#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "tools/BoxEdits.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QTime>

EditCommands::EditCommands(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    const Menus &m = form.menus;
    form.onClick(m.mnuSpat, [this] { mnuSpat_Click(); });
    form.onClick(m.mnuCas, [this] { mnuCas_Click(); });
    form.onClick(m.mnuDatum, [this] { mnuDatum_Click(); });
    form.onClick(m.mnuCopy, [this] { mnuCopy_Click(); });
    form.onClick(m.mnuDelete, [this] { mnuDelete_Click(); });
    form.onClick(m.mnuCely, [this] { mnuCely_Click(); });
}

// "S&päť": the text box's one step; undoing again brings the change back.
void EditCommands::mnuSpat_Click() { m_ctx.form.textBox->undoLastChange(); }

// "Vložiť Ča&s": the time in the user's short format, in place of the selection.
void EditCommands::mnuCas_Click() {
    m_ctx.form.textBox->setSelText(
        desktopTextToBytes(shortTime(QTime::currentTime())));
}

// "Vložiť &Dátum": the date in the user's short format, in place of the selection.
void EditCommands::mnuDatum_Click() {
    m_ctx.form.textBox->setSelText(
        desktopTextToBytes(shortDate(QDate::currentDate())));
}

// "Kopírovať &celý text": the whole text, whatever is selected.
void EditCommands::mnuCopy_Click() {
    QGuiApplication::clipboard()->setMimeData(TextBox::mimeDataFor(m_ctx.form.textBox->text()));
}

// "Vy&mazať celý text": an edit the user can undo.
void EditCommands::mnuDelete_Click() { m_ctx.form.textBox->setTextAsEdit({}); }

void EditCommands::mnuCely_Click() {
    TextBox &box = *m_ctx.form.textBox;
    box.setSelStart(0);
    box.setSelLength(box.length());
}
