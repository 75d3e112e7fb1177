/*
 * Shows the licence notice in a read-only box under a heading, with an OK button, on a skinned
 * background. The constructor builds the controls, lays the skin's picture on background and
 * colours the controls. It then starts the title reveal, whose callback puts the focus on
 * Command1; Text1 passes any focus it gets to Command1 as well.
 */
#include "dialogs/Licencia.h"

#include "app/BackgroundWidget.h"
#include "app/Fonts.h"
#include "app/Form1.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "dialogs/TitleReveal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Licencia");
} // namespace

// The text is fixed and names LICENSE in the program's folder rather than a path taken from the
// context.
QString Licencia::notice() {
    // data/licence_notice.utf8.txt, kept here so the window never lacks it.
    return QString::fromUtf8(
        "Zakrutnik je slobodný softvér pod licenciou MIT. "
        "Smieš ho bezplatne používať, kopírovať, upravovať a šíriť, ak ku každej kópii priložíš oznámenie o autorských právach a text licencie. "
        "Program sa poskytuje „tak, ako je“, bez akejkoľvek záruky. "
        "Úplné znenie licencie je v súbore LICENSE v priečinku programu.");
}

Licencia::Licencia(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("Licencia"));
    setModal(false);
    buildControls();

    // This needs background and the controls from buildControls, hence the order.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    // From the first tick on the OK button has the focus.
    Timer1 = new TitleReveal(*this, kTitle, [this] { Command1->setFocus(Qt::OtherFocusReason); });
    Timer1->start();
}

void Licencia::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 4080, 2760);

    const QFont font = designTextFont();
    QFont heading = font;
    heading.setPointSize(18);
    heading.setBold(true);
    Label1 = new QLabel(kTitle, background);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(t.toPixels(QRect(0, 0, 4095, 495)));

    Command1 = new QPushButton(QStringLiteral("&OK"), background);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(font);
    // As the default button, Command1 is pressed by Enter anywhere in the dialog.
    Command1->setDefault(true);
    Command1->setGeometry(t.toPixels(QRect(1440, 2280, 1095, 375)));

    // Text1 is created after Command1, which its focus proxy below needs.
    Text1 = new QPlainTextEdit(notice(), background);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Text licencie"));
    Text1->setFont(font);
    Text1->setReadOnly(true);
    // The text can be selected with the mouse only, with no text cursor and no editing.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Whatever gives the notice the focus (a click, Tab) gives it to OK.
    Text1->setFocusProxy(Command1);
    Text1->setGeometry(t.toPixels(QRect(120, 480, 3855, 1695)));

    connect(Command1, &QPushButton::clicked, this, &Licencia::Command1_Click);
}

void Licencia::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({Label1}, c.farba_nadpisu);
    WindowSkin::buttons({Command1}, c.farba_tlacitka);
    // Text1 takes both its background and text colour from the skin's text box colours.
    WindowSkin::background({Text1}, c.farba_textboxu);
    WindowSkin::text({Text1}, c.farba_textu_textboxu);
}

void Licencia::Command1_Click() { close(); }
