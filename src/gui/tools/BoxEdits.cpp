/*
 * Carries a core command's result, or a desktop text, into the text box.
 */
#include "tools/BoxEdits.h"

#include "textbox/Cp1250Text.h"
#include "textbox/TextBox.h"

void applySelectionEdit(TextBox &box, const zk::SelectionEdit &edit) {
    // The selection is set after the replacement, so it ends on the command's new bytes.
    box.setSelText(std::string_view(edit.text).substr(edit.selectionStart, edit.selectionLength));
    box.setSelStart(static_cast<int>(edit.selectionStart));
    box.setSelLength(static_cast<int>(edit.selectionLength));
}

std::string desktopTextToBytes(const QString &text) {
    QString plain = text;
    // Locales write times with narrow or no-break spaces ("2:05 PM").
    for (QChar &c : plain)
        if (c.category() == QChar::Separator_Space) c = QLatin1Char(' ');
    return toBytes(plain);
}
