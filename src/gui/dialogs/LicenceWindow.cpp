/*
 * Shows the licence notice in a read-only box under a heading, with one OK button, on a skinned
 * background. buildControls creates the controls in twips and must run before the picture and
 * skin() touch them. notice() supplies the text with the licence file's path filled in. The title
 * reveal's callback then moves the focus to OK, where the notice's focus proxy keeps it.
 */
#include "dialogs/LicenceWindow.h"

#include "app/AppPaths.h"

#include "window/BackgroundWidget.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "dialogs/TitleReveal.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Licencia");
} // namespace

// The path fills %1 with native separators, so on Windows C:/prog/LICENSE shows as
// C:\prog\LICENSE; an empty path leaves the sentence ending in an empty name.
QString LicenceWindow::notice(const QString &licenceFile) {
    // Kept in the program, so the window never lacks it; the full text is
    // where the paths say (LICENSE beside a built program, the package's
    // copyright file in an installed one).
    return QString::fromUtf8(
               "Zakrutnik je slobodný softvér pod licenciou MIT. "
               "Smieš ho bezplatne používať, kopírovať, upravovať a šíriť, ak ku každej kópii priložíš oznámenie o autorských právach a text licencie. "
               "Program sa poskytuje „tak, ako je“, bez akejkoľvek záruky. "
               "Úplné znenie licencie je v súbore %1.")
        .arg(QDir::toNativeSeparators(licenceFile));
}

LicenceWindow::LicenceWindow(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("Licencia"));
    setModal(false);
    buildControls();

    // This needs background from buildControls, hence the order.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    // From the first tick on the OK button has the focus.
    titleReveal = new TitleReveal(*this, kTitle, [this] { okButton->setFocus(Qt::OtherFocusReason); });
    titleReveal->start();
}

void LicenceWindow::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 4080, 2760);

    const QFont font = designTextFont();
    QFont heading = font;
    heading.setPointSize(18);
    heading.setBold(true);
    headingLabel = new QLabel(kTitle, background);
    headingLabel->setObjectName(QStringLiteral("Label1"));
    headingLabel->setFont(heading);
    headingLabel->setAlignment(Qt::AlignCenter);
    headingLabel->setGeometry(t.toPixels(QRect(0, 0, 4095, 495)));

    okButton = new QPushButton(QStringLiteral("&OK"), background);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setFont(font);
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    okButton->setDefault(true);
    okButton->setGeometry(t.toPixels(QRect(1440, 2280, 1095, 375)));

    // The notice box is made after okButton, because its focus proxy points to that button.
    noticeBox = new QPlainTextEdit(notice(m_ctx.paths.licenceFile), background);
    noticeBox->setObjectName(QStringLiteral("Text1"));
    noticeBox->setAccessibleName(QStringLiteral("Text licencie"));
    noticeBox->setFont(font);
    noticeBox->setReadOnly(true);
    // The text can be selected with the mouse only, with no text cursor and no editing.
    noticeBox->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Whatever gives the notice the focus (a click, Tab) gives it to OK.
    noticeBox->setFocusProxy(okButton);
    noticeBox->setGeometry(t.toPixels(QRect(120, 480, 3855, 1695)));

    connect(okButton, &QPushButton::clicked, this, &LicenceWindow::okClicked);
}

void LicenceWindow::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({headingLabel}, c.farba_nadpisu);
    WindowSkin::buttons({okButton}, c.farba_tlacitka);
    // Unlike the heading and the button, the notice box takes both its background and text colour
    // from the skin's text box colours.
    WindowSkin::background({noticeBox}, c.farba_textboxu);
    WindowSkin::text({noticeBox}, c.farba_textu_textboxu);
}

void LicenceWindow::okClicked() { close(); }
