#include "files/InfoWindow.h"

#include "app/AppPaths.h"
#include "window/BackgroundWidget.h"
#include "desktop/DateTexts.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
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

QString pathOr(const std::optional<QString> &path, const QString &none) {
    return path ? QDir::toNativeSeparators(*path) : none;
}
} // namespace

InfoWindow::InfoWindow(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("info"));
    setModal(false);
    buildControls();

    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    titleReveal = new TitleReveal(*this, kTitle);
    fill();

    clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, &InfoWindow::showTime);
    clock->start();
    titleReveal->start();

    // Centred on the screen.
    centreOnScreen(*this, m_ctx.form);
}

void InfoWindow::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 7200, 4500);

    const QFont font = designTextFont();
    QFont bold = font;
    bold.setBold(true);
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
    headingLabel = label("Label1", {120, 90, 6960, 480}, kTitle, heading);
    headingLabel->setAlignment(Qt::AlignCenter);

    programFolderCaption = label("Label2", {240, 840, 4500, 255}, QStringLiteral("Cesta k aplikácii:"), bold);
    programFolderLabel = label("Label3", {240, 1080, 6720, 255}, {}, font);
    lastOpenedCaption = label("Label4", {240, 1440, 4500, 255}, QStringLiteral("Cesta k poslenému otvorenému súboru:"), bold);
    lastOpenedSizeLabel = label("Label16", {4800, 1440, 2160, 255}, {}, font);
    lastOpenedLabel = label("Label5", {240, 1680, 6720, 255}, {}, font);
    lastAddedCaption = label("Label6", {240, 2040, 4500, 255}, QStringLiteral("Cesta k poslednému pridanému súboru:"), bold);
    lastAddedSizeLabel = label("Label17", {4800, 2040, 2160, 255}, {}, font);
    lastAddedLabel = label("Label7", {240, 2280, 6720, 255}, {}, font);
    lastSavedCaption = label("Label8", {240, 2640, 4500, 255}, QStringLiteral("Cesta k poslednému uloženému súboru:"), bold);
    lastSavedSizeLabel = label("Label18", {4800, 2640, 2160, 255}, {}, font);
    lastSavedLabel = label("Label9", {240, 2880, 6720, 255}, {}, font);
    for (QLabel *size : {lastOpenedSizeLabel, lastAddedSizeLabel, lastSavedSizeLabel}) size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A path can be selected and copied.
    for (QLabel *path : {programFolderLabel, lastOpenedLabel, lastAddedLabel, lastSavedLabel}) path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    startedCaption = label("Label14", {240, 3450, 1560, 255}, QStringLiteral("Program zapnutý:"), bold);
    startedLabel = label("Label15", {1800, 3450, 1080, 255}, {}, font);
    timeCaption = label("Label10", {3000, 3450, 480, 255}, QStringLiteral("Čas:"), bold);
    timeLabel = label("Label11", {3480, 3450, 1080, 255}, {}, font);
    dateCaption = label("Label12", {4680, 3450, 720, 255}, QStringLiteral("Dátum:"), bold);
    dateLabel = label("Label13", {5400, 3450, 1560, 255}, {}, font);

    // The separator pairs: under the heading, above and below the bottom row.
    const int tops[3] = {660, 3300, 3780};
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect row = t.toPixels(QRect(120, tops[i], 6960, 15));
        darkSeparators[i] = new QFrame(background);
        darkSeparators[i]->setObjectName(QStringLiteral("Line2_%1").arg(i));
        darkSeparators[i]->setFrameShape(QFrame::HLine);
        darkSeparators[i]->setFrameShadow(QFrame::Plain);
        darkSeparators[i]->setLineWidth(1);
        darkSeparators[i]->setGeometry(row.x(), row.y(), row.width(), 1);
        lightSeparators[i] = new QFrame(background);
        lightSeparators[i]->setObjectName(QStringLiteral("Line1_%1").arg(i));
        lightSeparators[i]->setFrameShape(QFrame::HLine);
        lightSeparators[i]->setFrameShadow(QFrame::Plain);
        lightSeparators[i]->setLineWidth(2);
        lightSeparators[i]->setGeometry(row.x(), row.y() + 1, row.width(), 2);
    }

    okButton = new QPushButton(QStringLiteral("OK"), background);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setFont(font);
    okButton->setDefault(true);
    okButton->setGeometry(t.toPixels(QRect(2880, 3960, 1440, 375)));
    connect(okButton, &QPushButton::clicked, this, &InfoWindow::okClicked);
}

void InfoWindow::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({headingLabel}, c.farba_nadpisu);
    WindowSkin::text({programFolderCaption, programFolderLabel, lastOpenedCaption, lastOpenedLabel, lastAddedCaption, lastAddedLabel, lastSavedCaption, lastSavedLabel, timeCaption, timeLabel, dateCaption,
                      dateLabel, startedCaption, startedLabel, lastOpenedSizeLabel, lastAddedSizeLabel, lastSavedSizeLabel},
                     c.farba_textu);
    WindowSkin::buttons({okButton}, c.farba_tlacitka);
    WindowSkin::lines({darkSeparators[0], darkSeparators[1], darkSeparators[2]}, c.farba_line1);
    WindowSkin::lines({lightSeparators[0], lightSeparators[1], lightSeparators[2]}, c.farba_line2);
}

void InfoWindow::fill() {
    const FileHistory &files = m_ctx.files;
    programFolderLabel->setText(QDir::toNativeSeparators(m_ctx.paths.programDir));
    lastOpenedLabel->setText(pathOr(files.lastOpened(), QStringLiteral("Nijaký súbor nebol ešte otvorený")));
    lastAddedLabel->setText(pathOr(files.lastAdded(), QStringLiteral("Žiadny text nebol ešte pridaný")));
    lastSavedLabel->setText(
        pathOr(files.lastSaved(), QStringLiteral("Ešte si text neukladal, takže je ten pravý čas na jeho uloženie")));
    // A path longer than the window can be read in full in its tooltip.
    for (QLabel *path : {programFolderLabel, lastOpenedLabel, lastAddedLabel, lastSavedLabel}) path->setToolTip(path->text());
    showTime();
    startedLabel->setText(timeText(m_ctx.session.startTime()));
    lastOpenedSizeLabel->setText(sizeField(files.lastOpened()));
    lastAddedSizeLabel->setText(sizeField(files.lastAdded()));
    lastSavedSizeLabel->setText(sizeField(files.lastSaved()));
}

void InfoWindow::showTime() {
    timeLabel->setText(timeText(QTime::currentTime()));
    dateLabel->setText(shortDate(QDate::currentDate()));
}

void InfoWindow::okClicked() { close(); }

QString InfoWindow::timeText(const QTime &time) {
    // The long format carries the seconds; the time zone some locales add to it is left out.
    const QLocale locale = dateLocale();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    format = format.trimmed();
    if (format.isEmpty()) format = QStringLiteral("HH:mm:ss");
    return locale.toString(time, format);
}

QString InfoWindow::sizeField(const std::optional<QString> &path) {
    if (!path) return QStringLiteral("Veľkosť: 0 KB");
    const QFileInfo file(*path);
    if (!file.isFile()) return QStringLiteral("Veľkosť: ?");
    return QStringLiteral("Veľkosť: ") + kilobytes(file.size()) + QStringLiteral(" kB");
}
