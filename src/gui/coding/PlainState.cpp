#include "coding/PlainState.h"

#include "app/AppContext.h"
#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "coding/CodingState.h"
#include "coding/StatusLine.h"

#include <QAction>

void enterPlainState(const AppContext &context) {
    MainWindow &f = context.form;
    const Menus &m = f.menus;
    CodingState &coding = context.coding;
    coding.setEncoded(false);
    coding.setFence(CodingState::Fence::Nekodovat);
    m.mnuNekod->setText(QStringLiteral("Vložiť <nekodov&at>"));
    coding.setAutoCoding(false);
    m.mnuAuto->setChecked(false);
    // Plain text is always writable and owes no lock.
    f.textBox->setLocked(false);
    coding.setLockOwed(false);
    m.enable(CommandGroup::FreedByDecoding, true);
    m.enable(CommandGroup::EncodedOnly, false);
    status_line::showPlain(f, coding);
    // Fences, automatic coding and EOF protection belong to the ASCII method.
    m.enable(CommandGroup::AsciiOnly, coding.ascii());
}
