/*
 * A modeless window shows the ASCII table in a locked text box, with buttons that save, print or
 * close it. The constructor lays the controls out in twips and applies the skin's picture and
 * colours. It starts the title reveal and fills the box from the caller's cached table body,
 * building that body first when the cache is empty. Saving goes through the window's own file
 * dialog request, cmm1, so the last name asked for is offered again while the window lives.
 */
#include "dialogs/ASCII.h"

#include "app/BackgroundWidget.h"
#include "app/Fonts.h"
#include "app/Form1.h"
#include "app/TextBox.h"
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

ASCII::ASCII(const AppContext &context, std::string &tabulka) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("ASCII"));
    setModal(false);
    buildControls();

    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    Timer1 = new TitleReveal(*this, kTitle);
    Timer1->start();

    cmm1.title = QStringLiteral("Uložiť ASCII tabuľku");
    // Pairs of description and pattern, all separated by bars.
    cmm1.filter = QStringLiteral("Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log");

    // The body is built the first time only; it takes a moment.
    if (tabulka.empty()) {
        // The busy state covers only the build. The body is stored through the caller's reference,
        // so later openings skip this branch.
        m_ctx.platform.setBusy(true);
        tabulka = zk::buildTabulka();
        m_ctx.platform.setBusy(false);
    }
    Text1->setText(zk::asciiTableHeader() + tabulka);
    // Puts the caret at the top, so the box opens on the header.
    Text1->moveCursor(QTextCursor::Start);
}

void ASCII::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 5160, 4200);

    const QFont font = designTextFont();
    Text1 = new TextBox(background);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("ASCII tabuľka"));
    Text1->setFont(font);
    Text1->setLocked(true);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette box = Text1->palette();
    // The same white base and black text in every colour group, so the box keeps its look when the
    // window loses focus or the box is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        box.setColor(group, QPalette::Base, Qt::white);
        box.setColor(group, QPalette::Text, Qt::black);
    }
    Text1->setPalette(box);
    Text1->setGeometry(t.toPixels(QRect(120, 120, 3300, 3960)));

    QFont heading = font;
    heading.setPointSizeF(20.25);
    heading.setBold(true);
    Label1 = new QLabel(QStringLiteral("ASCII"), background);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(t.toPixels(QRect(3480, 120, 1560, 540)));

    QFont subheading = font;
    subheading.setPointSizeF(9.75);
    subheading.setBold(true);
    Label2 = new QLabel(QStringLiteral("t a b u ľ k a"), background);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(subheading);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(t.toPixels(QRect(3480, 660, 1560, 300)));

    auto button = [&](const char *name, const QString &caption, int top) {
        auto *b = new QPushButton(caption, background);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(font);
        // Without auto-default, a focused button does not become the dialog's default, so Enter
        // does not press it.
        b->setAutoDefault(false);
        b->setGeometry(t.toPixels(QRect(3660, top, 1215, 375)));
        return b;
    };
    Command2 = button("Command2", QStringLiteral("&Uložiť"), 1200);
    Command1 = button("Command1", QStringLiteral("Vy&tlačiť"), 1680);
    Command3 = button("Command3", QStringLiteral("&OK"), 2160);

    connect(Command2, &QPushButton::clicked, this, &ASCII::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &ASCII::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &ASCII::Command3_Click);
}

void ASCII::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({Label1, Label2}, c.farba_nadpisu);
    WindowSkin::buttons({Command1, Command2, Command3}, c.farba_tlacitka);
}

void ASCII::Command2_Click() {
    const auto chosen = m_ctx.platform.saveFileDialog(cmm1);
    if (!chosen) return; // Cancel
    // The name is kept before the empty check, so the next dialog starts from what was typed, even
    // an empty name.
    cmm1.fileName = *chosen;
    if (chosen->isEmpty()) {
        m_ctx.platform.messageBox(QStringLiteral("Musíš zadať meno súboru!"), MessageIcon::Warning,
                                  QStringLiteral("Chybné meno súboru"));
        return;
    }
    // The wait cursor covers only the write and is reset whatever the outcome.
    setCursor(Qt::WaitCursor);
    const WriteOutcome written = writeTextFile(*chosen, Text1->text());
    unsetCursor();
    // A file that could not be written is said so: the user would otherwise
    // take the table for saved.
    if (!written) warnNotSaved(m_ctx.platform, *chosen, written.reason);
}

void ASCII::Command1_Click() { printTextBox(m_ctx.platform, *Text1); }

void ASCII::Command3_Click() { close(); }
