/*
 * Builds the modeless information window. buildControls places labels, separator lines and the OK
 * button on a background at twip positions; skin() colours them from the current skin. fill()
 * writes the program folder, the three recorded paths with their sizes and the start time once.
 * Timer1 then rewrites only the time and date every second while TitleReveal shows the title. A
 * recorded path that isNone shows a sentence instead and a size of 0.
 */
#include "files/info.h"

#include "app/AppPaths.h"
#include "app/BackgroundWidget.h"
#include "app/DateTexts.h"
#include "app/Fonts.h"
#include "app/Form1.h"
#include "app/Session.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/TitleReveal.h"
#include "files/FileHistory.h"
#include "files/LastFileLine.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>

namespace {
const QString kTitle = QStringLiteral("Informácie");

// A recorded path is shown with the platform's separators; an unset one is replaced by `none`.
QString pathOr(const QString &path, const QString &none) {
    return FileHistory::isNone(path) ? none : QDir::toNativeSeparators(path);
}
} // namespace

// Controls must exist before the skin picture and colours reach them, and before fill writes into
// them.
info::info(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("info"));
    setModal(false);
    buildControls();

    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    Timer2 = new TitleReveal(*this, kTitle);
    fill();

    // fill already set the clock, so the first tick a second later only refreshes it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &info::Timer1_Timer);
    Timer1->start();
    Timer2->start();

    // Centred on the screen.
    centreOnScreen(*this, m_ctx.form);
}

void info::buildControls() {
    const Twips &t = m_ctx.form.twips();
    // The window is 7200 by 4500 twips; every rectangle below is in twips and converted by `t`.
    background = BackgroundWidget::fillWindow(*this, t, 7200, 4500);

    const QFont font = designTextFont();
    QFont bold = font;
    bold.setBold(true);
    // Plain text format, so a path holding markup characters shows exactly as stored.
    const auto label = [&](const char *name, const QRect &twips, const QString &text, const QFont &face) {
        auto *l = new QLabel(text, background);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(face);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(t.toPixels(twips));
        return l;
    };

    QFont heading = font;
    heading.setPointSizeF(14);
    heading.setBold(true);
    // 120 twips in from each side: 120 + 6960 = 7080 of the 7200-twip width.
    Label1 = label("Label1", {120, 90, 6960, 480}, kTitle, heading);
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = label("Label2", {240, 840, 4500, 255}, QStringLiteral("Cesta k aplikácii:"), bold);
    Label3 = label("Label3", {240, 1080, 6720, 255}, {}, font);
    Label4 = label("Label4", {240, 1440, 4500, 255}, QStringLiteral("Cesta k poslenému otvorenému súboru:"), bold);
    Label16 = label("Label16", {4800, 1440, 2160, 255}, {}, font);
    Label5 = label("Label5", {240, 1680, 6720, 255}, {}, font);
    Label6 = label("Label6", {240, 2040, 4500, 255}, QStringLiteral("Cesta k poslednému pridanému súboru:"), bold);
    Label17 = label("Label17", {4800, 2040, 2160, 255}, {}, font);
    Label7 = label("Label7", {240, 2280, 6720, 255}, {}, font);
    Label8 = label("Label8", {240, 2640, 4500, 255}, QStringLiteral("Cesta k poslednému uloženému súboru:"), bold);
    Label18 = label("Label18", {4800, 2640, 2160, 255}, {}, font);
    Label9 = label("Label9", {240, 2880, 6720, 255}, {}, font);
    // Each size sits right-aligned in the 2160-twip column at x 4800, on its heading's row.
    for (QLabel *size : {Label16, Label17, Label18}) size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A path can be selected and copied.
    for (QLabel *path : {Label3, Label5, Label7, Label9}) path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Label14 = label("Label14", {240, 3450, 1560, 255}, QStringLiteral("Program zapnutý:"), bold);
    Label15 = label("Label15", {1800, 3450, 1080, 255}, {}, font);
    Label10 = label("Label10", {3000, 3450, 480, 255}, QStringLiteral("Čas:"), bold);
    Label11 = label("Label11", {3480, 3450, 1080, 255}, {}, font);
    Label12 = label("Label12", {4680, 3450, 720, 255}, QStringLiteral("Dátum:"), bold);
    Label13 = label("Label13", {5400, 3450, 1560, 255}, {}, font);

    // The separator pairs: under the heading, above and below the bottom row.
    const int tops[3] = {660, 3300, 3780};
    // For each top, a 1-pixel Line2 at the row's y and a 2-pixel Line1 directly under it, both
    // 6960 twips wide.
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect row = t.toPixels(QRect(120, tops[i], 6960, 15));
        Line2[i] = new QFrame(background);
        Line2[i]->setObjectName(QStringLiteral("Line2_%1").arg(i));
        Line2[i]->setFrameShape(QFrame::HLine);
        Line2[i]->setFrameShadow(QFrame::Plain);
        Line2[i]->setLineWidth(1);
        // Heights are set in pixels, so the 15-twip rectangle height is used only for position and
        // width.
        Line2[i]->setGeometry(row.x(), row.y(), row.width(), 1);
        Line1[i] = new QFrame(background);
        Line1[i]->setObjectName(QStringLiteral("Line1_%1").arg(i));
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(QFrame::Plain);
        Line1[i]->setLineWidth(2);
        Line1[i]->setGeometry(row.x(), row.y() + 1, row.width(), 2);
    }

    Command1 = new QPushButton(QStringLiteral("OK"), background);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(font);
    // Default button: Enter closes the window.
    Command1->setDefault(true);
    Command1->setGeometry(t.toPixels(QRect(2880, 3960, 1440, 375)));
    connect(Command1, &QPushButton::clicked, this, &info::Command1_Click);
}

void info::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    // The heading alone takes the heading colour; every other label takes the text colour.
    WindowSkin::text({Label1}, c.farba_nadpisu);
    WindowSkin::text({Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11, Label12,
                      Label13, Label14, Label15, Label16, Label17, Label18},
                     c.farba_textu);
    WindowSkin::buttons({Command1}, c.farba_tlacitka);
    WindowSkin::lines({Line2[0], Line2[1], Line2[2]}, c.farba_line1);
    WindowSkin::lines({Line1[0], Line1[1], Line1[2]}, c.farba_line2);
}

void info::fill() {
    const FileHistory &files = m_ctx.files;
    Label3->setText(QDir::toNativeSeparators(m_ctx.paths.programDir));
    Label5->setText(pathOr(files.cesta1(), QStringLiteral("Nijaký súbor nebol ešte otvorený")));
    Label7->setText(pathOr(files.cesta2(), QStringLiteral("Žiadny text nebol ešte pridaný")));
    Label9->setText(
        pathOr(files.cesta3(), QStringLiteral("Ešte si text neukladal, takže je ten pravý čas na jeho uloženie")));
    // A path longer than the window can be read in full in its tooltip.
    for (QLabel *path : {Label3, Label5, Label7, Label9}) path->setToolTip(path->text());
    // Runs once by hand so time and date appear at once.
    Timer1_Timer();
    // The session's start time in the same format as the running clock.
    Label15->setText(timeText(m_ctx.session.cas()));
    Label16->setText(sizeField(files.cesta1()));
    Label17->setText(sizeField(files.cesta2()));
    Label18->setText(sizeField(files.cesta3()));
}

void info::Timer1_Timer() {
    Label11->setText(timeText(QTime::currentTime()));
    Label13->setText(shortDate(QDate::currentDate()));
}

void info::Command1_Click() { close(); }

QString info::timeText(const QTime &time) {
    // The long format carries the seconds; the time zone some locales add to it is left out.
    const QLocale locale = dateLocale();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drops each whole-word run of t with the whitespace before it: "HH:mm:ss t" becomes
    // "HH:mm:ss".
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    format = format.trimmed();
    // A format that held nothing but the zone falls back to hours, minutes and seconds.
    if (format.isEmpty()) format = QStringLiteral("HH:mm:ss");
    return locale.toString(time, format);
}

QString info::sizeField(const QString &path) {
    // An unset path reads as size 0, not as unknown.
    if (FileHistory::isNone(path)) return QStringLiteral("Veľkosť: 0 KB");
    const QFileInfo file(path);
    // A path that is gone, or is no longer a regular file, shows "?".
    if (!file.isFile()) return QStringLiteral("Veľkosť: ?");
    // Measured now, when the window opens; later changes to the file are not shown.
    return QStringLiteral("Veľkosť: ") + kilobytes(file.size()) + QStringLiteral(" kB");
}
