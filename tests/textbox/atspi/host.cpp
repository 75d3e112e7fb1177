// A window holding the text box alone, for a screen reader's client to read
// through AT-SPI while keys are typed into it.

#include "textbox/TextBox.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("textbox_host"));
    TextBox box;
    box.setAccessibleName(QStringLiteral("txtNote"));
    box.setWindowTitle(QStringLiteral("textbox_host"));
    box.setText("Dobr\xFD de\xF2");
    box.resize(400, 200);
    box.show();
    box.activateWindow();
    box.setFocus();
    box.setSelStart(box.length());
    return QApplication::exec();
}
