/*
 * Shows a code table in a locked text box beside a heading and Save, Print and OK buttons, all on
 * a skinned background. The constructor builds the controls, skins them and starts the title
 * reveal. It then fills the box from the caller's string, building that string only when it is
 * empty, so one build serves every later opening. Save asks the platform for a file name through
 * the request kept in saveDialog and writes the box's text. Print hands the box to printTextBox,
 * and OK closes the window.
 */
#include "dialogs/AsciiTableWindow.h"

#include "window/BackgroundWidget.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "core/ascii_table.h"
#include "dialogs/TitleReveal.h"
#include "files/FileMessages.h"
#include "files/Printing.h"
#include "files/TextFiles.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("ASCII tabuľka");
} // namespace

AsciiTableWindow::AsciiTableWindow(const AppContext &context, std::string &asciiTable) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("ASCII"));
    setModal(false);
    buildControls();

    // Runs after buildControls: the skin's picture goes onto background, and skin() colours the
    // labels and buttons, so all of them must already exist.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    titleReveal = new TitleReveal(*this, kTitle);
    titleReveal->start();

    // saveDialog lives as long as the window, so each save opens with the title, filter and last
    // file name of the one before.
    saveDialog.title = QStringLiteral("Uložiť ASCII tabuľku");
    // Each description is followed by its pattern, split by '|': text files or log files.
    saveDialog.filter = QStringLiteral("Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log");

    // The body is built the first time only; it takes a moment.
    if (asciiTable.empty()) {
        m_ctx.platform.setBusy(true);
        // The result is written into the caller's string, so a later window given the same string
        // skips the build; if the build returns nothing, the next opening builds it again.
        asciiTable = zk::buildAsciiTableBody();
        m_ctx.platform.setBusy(false);
    }
    // The header is never stored with the body, so it is added afresh each time.
    tableBox->setText(zk::asciiTableHeader() + asciiTable);
    tableBox->moveCursor(QTextCursor::Start);
}

void AsciiTableWindow::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 5160, 4200);

    const QFont font = designTextFont();
    tableBox = new TextBox(background);
    tableBox->setObjectName(QStringLiteral("Text1"));
    tableBox->setAccessibleName(QStringLiteral("ASCII tabuľka"));
    tableBox->setFont(font);
    tableBox->setLocked(true);
    tableBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // White base and black text are set in all three colour groups, so the table keeps its look
    // when the window is inactive; skin() leaves the box alone.
    QPalette box = tableBox->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        box.setColor(group, QPalette::Base, Qt::white);
        box.setColor(group, QPalette::Text, Qt::black);
    }
    tableBox->setPalette(box);
    tableBox->setGeometry(t.toPixels(QRect(120, 120, 3300, 3960)));

    QFont heading = font;
    heading.setPointSizeF(20.25);
    heading.setBold(true);
    headingLabel = new QLabel(QStringLiteral("ASCII"), background);
    headingLabel->setObjectName(QStringLiteral("Label1"));
    headingLabel->setFont(heading);
    headingLabel->setAlignment(Qt::AlignCenter);
    headingLabel->setGeometry(t.toPixels(QRect(3480, 120, 1560, 540)));

    QFont subheading = font;
    subheading.setPointSizeF(9.75);
    subheading.setBold(true);
    subheadingLabel = new QLabel(QStringLiteral("t a b u ľ k a"), background);
    subheadingLabel->setObjectName(QStringLiteral("Label2"));
    subheadingLabel->setFont(subheading);
    subheadingLabel->setAlignment(Qt::AlignCenter);
    subheadingLabel->setGeometry(t.toPixels(QRect(3480, 660, 1560, 300)));

    // All three buttons share x 3660 and a 1215 by 375 twip size, and tops of 1200, 1680 and 2160
    // stack them 480 twips apart. None becomes the default when focused, so Enter does not press
    // whichever button last had the focus.
    auto button = [&](const char *name, const QString &caption, int top) {
        auto *b = new QPushButton(caption, background);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(font);
        b->setAutoDefault(false);
        b->setGeometry(t.toPixels(QRect(3660, top, 1215, 375)));
        return b;
    };
    saveButton = button("Command2", QStringLiteral("&Uložiť"), 1200);
    printButton = button("Command1", QStringLiteral("Vy&tlačiť"), 1680);
    okButton = button("Command3", QStringLiteral("&OK"), 2160);

    connect(saveButton, &QPushButton::clicked, this, &AsciiTableWindow::saveTable);
    connect(printButton, &QPushButton::clicked, this, &AsciiTableWindow::printTable);
    connect(okButton, &QPushButton::clicked, this, &AsciiTableWindow::okClicked);
}

void AsciiTableWindow::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({headingLabel, subheadingLabel}, c.farba_nadpisu);
    WindowSkin::buttons({printButton, saveButton, okButton}, c.farba_tlacitka);
}

void AsciiTableWindow::saveTable() {
    const auto chosen = m_ctx.platform.saveFileDialog(saveDialog);
    if (!chosen) return; // Cancel
    // The name is kept before the check, so the next dialog opens with it even when it is blank.
    saveDialog.fileName = *chosen;
    if (chosen->isEmpty()) {
        m_ctx.platform.messageBox(QStringLiteral("Musíš zadať meno súboru!"), MessageIcon::Warning,
                                  QStringLiteral("Chybné meno súboru"));
        return;
    }
    setCursor(Qt::WaitCursor);
    // The box's whole text is saved, header included, just as it is shown.
    const WriteOutcome written = writeTextFile(*chosen, tableBox->text());
    unsetCursor();
    // A file that could not be written is said so: the user would otherwise
    // take the table for saved.
    if (!written) warnNotSaved(m_ctx.platform, *chosen, written.reason);
}

void AsciiTableWindow::printTable() { printTextBox(m_ctx.platform, *tableBox); }

void AsciiTableWindow::okClicked() { close(); }
