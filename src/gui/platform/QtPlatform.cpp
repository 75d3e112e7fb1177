/*
 * Implements Platform with Qt's widgets. Each method builds a dialog on dialogParent, runs it
 * modally with exec and turns the button pressed into the return value: nothing, false or Cancel
 * when the user cancelled. The message boxes share prepareBox and addYes. The file dialogs share
 * makeFileDialog, which converts the program's filter text through qtFilter and puts
 * SlovakFileColumns and fitFileColumns on Qt's own dialog. setBusy keeps at most one override
 * cursor, and exitNow ends the process without returning.
 */
#include "platform/QtPlatform.h"

#include "platform/ButtonTexts.h"
#include "platform/FileDialogColumns.h"
#include "platform/FontChooser.h"
#include "platform/ListChooser.h"
#include "platform/SlovakFileColumns.h"
#include "platform/TestReport.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {
// The switch covers every MessageIcon; NoIcon is returned only for a value outside them.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A message box with its title, text and icon, and the text said to a test
// that asked for the program's report.
void prepareBox(QMessageBox &box, const QString &text, MessageIcon icon, const QString &title) {
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(qtIcon(icon));
    test_report::say("message", text);
}

// "&Áno" is pressed by Alt+Á, which a Slovak keyboard has but many others
// lack; Alt+A presses it too (no other button of a question has an A).
QPushButton *addYes(QMessageBox &box) {
    QPushButton *yes = box.addButton(button_text::yes(), QMessageBox::YesRole);
    auto *plainA = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), &box);
    QObject::connect(plainA, &QShortcut::activated, yes, &QPushButton::animateClick);
    return yes;
}
} // namespace

QString QtPlatform::inputBox(const QString &prompt, const QString &title, const QString &defaultText) {
    // Prompts separate their paragraphs with bare carriage returns.
    QString shown = prompt;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(shown);
    dialog.setTextValue(defaultText);
    // The program's own buttons speak Slovak whatever Qt's texts are.
    dialog.setOkButtonText(button_text::ok());
    dialog.setCancelButtonText(button_text::cancel());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void QtPlatform::messageBox(const QString &text, MessageIcon icon, const QString &title) {
    QMessageBox box(dialogParent());
    prepareBox(box, text, icon, title);
    // The only button is also the escape button, so Escape and the close box end the box as OK
    // does.
    box.setEscapeButton(box.addButton(button_text::ok(), QMessageBox::AcceptRole));
    box.exec();
}

bool QtPlatform::askYesNo(const QString &text, MessageIcon icon, const QString &title, bool defaultYes) {
    QMessageBox box(dialogParent());
    prepareBox(box, text, icon, title);
    QPushButton *yes = addYes(box);
    QPushButton *no = box.addButton(button_text::no(), QMessageBox::NoRole);
    box.setDefaultButton(defaultYes ? yes : no);
    // Escape and the close box press Nie, so they return false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Answer QtPlatform::askYesNoCancel(const QString &text, MessageIcon icon, const QString &title, Answer defaultAnswer) {
    QMessageBox box(dialogParent());
    prepareBox(box, text, icon, title);
    QPushButton *yes = addYes(box);
    QPushButton *no = box.addButton(button_text::no(), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(button_text::cancel(), QMessageBox::RejectRole);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : defaultAnswer == Answer::No ? no : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Any press that is neither Áno nor Nie, Escape and the close box included, counts as Zrušiť.
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

// Reads the text as name|pattern pairs; an odd last part without its pattern is dropped. A name
// containing a bracket is cut before it, and the patterns, with semicolons turned to spaces, are
// bracketed anew: "Text (*.txt)|*.txt;*.text|Log|*.log" gives "Text (*.txt *.text);;Log (*.log)".
QString QtPlatform::qtFilter(const QString &filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The name usually shows the pattern already; Qt needs it in brackets.
        const QString name = parts.at(i);
        filters << (name.contains(QLatin1Char('(')) ? name.left(name.indexOf(QLatin1Char('('))).trimmed() : name) +
                       QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> QtPlatform::makeFileDialog(const FileDialogRequest &request, bool save,
                                                       QWidget *parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, request.title, request.directory, qtFilter(request.filter));
    // Qt's own dialog must be chosen before the next steps: the proxy model and the tree view that
    // fitFileColumns finds by name belong to it.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new SlovakFileColumns(dialog.get()));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening with mustExist accepts only an existing file; saving and other opens accept any
    // name.
    dialog->setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save && !request.askBeforeOverwrite) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
    // The columns are fitted last, once the proxy supplies the Slovak texts and the filters are
    // set, since both feed the widths.
    fitFileColumns(*dialog);
    return dialog;
}

std::optional<QString> QtPlatform::openFileDialog(const FileDialogRequest &request) {
    const auto dialog = makeFileDialog(request, false, dialogParent());
    // An accepted dialog with no selection counts as a cancel; otherwise the first selected path
    // is returned.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

std::optional<QString> QtPlatform::saveFileDialog(const FileDialogRequest &request) {
    const auto dialog = makeFileDialog(request, true, dialogParent());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

std::optional<QFont> QtPlatform::fontDialog(const QFont &initial, int minSize, int maxSize) {
    // Not QFontDialog: it has no size range and offers simulated bold and
    // italic faces. FontChooser lists only whole sizes minSize..maxSize and
    // only the styles each face really has.
    FontChooser chooser(initial, minSize, maxSize, dialogParent());
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.selectedFont();
}

std::optional<int> QtPlatform::chooseFromList(const ListChoiceRequest &request) {
    ListChooser chooser(request, dialogParent());
    // Accepting with no current row gives nothing, as Cancel does.
    if (chooser.exec() != QDialog::Accepted || chooser.chosenRow() < 0) return std::nullopt;
    return chooser.chosenRow();
}

std::optional<QColor> QtPlatform::colorDialog(const QColor &initial) {
    const auto dialog = makeColorDialog(initial, dialogParent());
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->selectedColor();
}

std::unique_ptr<QColorDialog> QtPlatform::makeColorDialog(const QColor &initial, QWidget *parent) {
    auto dialog = std::make_unique<QColorDialog>(initial, parent);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    return dialog;
}

bool QtPlatform::printDialog(QPrinter &printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtPlatform::beep() { QApplication::beep(); }

bool QtPlatform::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool QtPlatform::startProgram(const QString &program, const QStringList &arguments) {
    return QProcess::startDetached(program, arguments);
}

void QtPlatform::setBusy(bool busy) {
    // The calls do not nest. m_busyDepth is only ever 0 or 1, so two calls turning the cursor on
    // are undone by one call turning it off, and a call repeating the present state does nothing.
    if (busy && m_busyDepth == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyDepth = 1;
    } else if (!busy && m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        m_busyDepth = 0;
    }
}

// _exit skips atexit handlers, static destructors and the flushing of C streams, so all open
// output streams are flushed by hand first.
void QtPlatform::exitNow(int status) {
    // Settings are written the moment they change, so nothing is lost here.
    std::fflush(nullptr);
    ::_exit(status);
}
