/*
 * Connects the main text box's keyDown and mouseMoved signals to handlers that refresh the
 * selected-characters count; the mouse handler also refreshes the menu commands that depend on the
 * selection.
 */
#include "tools/TextBoxEvents.h"

#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "coding/CodingState.h"
#include "tools/Counters.h"

#include <QAction>

TextBoxEvents::TextBoxEvents(const AppContext &context, Counters &counters)
    : QObject(&context.form), m_ctx(context), m_counters(counters) {
    TextBox *box = m_ctx.form.textBox;
    connect(box, &TextBox::keyDown, this, &TextBoxEvents::txtNote_KeyDown);
    connect(box, &TextBox::mouseMoved, this, &TextBoxEvents::txtNote_MouseMove);
}

void TextBoxEvents::txtNote_KeyDown() { m_counters.showSelected(); }

void TextBoxEvents::txtNote_MouseMove() {
    const Menus &m = m_ctx.form.menus;
    const TextBox &box = *m_ctx.form.textBox;
    const CodingState &coding = m_ctx.coding;
    const bool selected = box.selLength() != 0;

    m_counters.showSelected();
    // mnuCely stays enabled unless the selection already spans the whole text; for an empty text,
    // length 0 equals selection 0, so it is disabled.
    m.mnuCely->setEnabled(box.selLength() != box.length());
    m.enable(CommandGroup::SelectionOfPlainText, coding.textIsPlain() && selected);
    m.mnuRiadky2->setEnabled(selected && (coding.textIsPlain() || coding.typingAllowed()));
}
