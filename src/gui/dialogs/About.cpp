/*
 * A modeless About window that draws its key, padlock and banner pictures at run time and lays out
 * labels, two clickable links and two buttons in twips. It then colours them from the skin and
 * fills in the program file's size, the version and the launch count read from the settings. Mouse
 * moves reach eventFilter from the background and from both links, and switch the links between
 * the skin's two link colours. The static helpers build texts and look for a system information
 * program on the search path; none of them needs a window.
 */
#include "dialogs/About.h"

#include "app/AppPaths.h"
#include "window/BackgroundWidget.h"
#include "window/ClickableLabel.h"
#include "window/Colors.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "settings/ProgramKeys.h"
#include "appearance/SkinState.h"
#include "dialogs/Pictogram.h"
#include "appearance/WindowSkin.h"
#include "dialogs/TitleReveal.h"
#include "files/LastFileLine.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QString kTitle = QStringLiteral("O programe");
const QString kProgramTitle = QStringLiteral("Zakrutnik");

// The design's pictures, drawn in the program's green.
const QColor kInk(0, 110, 40);

// A key: what the program is about.
QPixmap keyPicture(int size) {
    // Coordinates are multiples of u, the scale pictogram passes in: a ring for the bow, a shaft
    // along the diagonal and two short teeth across it.
    return pictogram(size, [](QPainter &p, qreal u) {
        p.setPen(QPen(kInk, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2 * u, 2 * u, 6 * u, 6 * u));
        p.drawLine(QPointF(7 * u, 7 * u), QPointF(14 * u, 14 * u));
        p.drawLine(QPointF(11 * u, 11 * u), QPointF(13 * u, 9 * u));
        p.drawLine(QPointF(13 * u, 13 * u), QPointF(15 * u, 11 * u));
    });
}

// A padlock: the coded text.
QPixmap lockPicture(int size) {
    return pictogram(size, [](QPainter &p, qreal u) {
        p.setPen(QPen(kInk, 1.6 * u));
        p.setBrush(Qt::NoBrush);
        // Qt's arc angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the
        // ellipse: the shackle, whose legs the two lines carry down to the body.
        p.drawArc(QRectF(4.5 * u, 1.5 * u, 7 * u, 9 * u), 0, 180 * 16);
        p.drawLine(QPointF(4.5 * u, 6 * u), QPointF(4.5 * u, 7.5 * u));
        p.drawLine(QPointF(11.5 * u, 6 * u), QPointF(11.5 * u, 7.5 * u));
        // The body is filled without an outline, and the white dot drawn over it is the keyhole.
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(2.5 * u, 7 * u, 11 * u, 8 * u), u, u);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7 * u, 9.5 * u, 2 * u, 2 * u));
    });
}

// The banner: the program's name.
QPixmap bannerPicture(QSize size, const QFont &base) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = base;
    // The text takes eleven twentieths of the picture's height: a 32-pixel banner gets a 17-pixel
    // font (352 / 20, rounded down).
    font.setPixelSize(size.height() * 11 / 20);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 110);
    QPainterPath name;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(kProgramTitle);
    // Centred by the name's advance width. The baseline sits one pixel below the ascent, so the
    // tallest letters start near the top edge.
    name.addText((size.width() - width) / 2.0, metrics.ascent() + 1, font, kProgramTitle);
    // The translucent shadow is filled first, 1.5 pixels down and right. The name in the ink,
    // filled at its true place, covers most of it, and the thin white pen outlines the letters
    // last.
    p.translate(1.5, 1.5);
    p.fillPath(name, QColor(0, 0, 0, 90)); // shadow
    p.translate(-1.5, -1.5);
    p.fillPath(name, kInk);
    p.setPen(QPen(Qt::white, 0.8));
    p.drawPath(name);
    return pixmap;
}

QString compilerName() {
#if defined(__clang__)
    // section keeps the first space-separated word of the compiler's version string and drops
    // whatever follows it.
    return QStringLiteral("Clang ") + QString::fromLatin1(__clang_version__).section(QLatin1Char(' '), 0, 0);
#elif defined(__GNUC__)
    return QStringLiteral("GCC ") + QString::fromLatin1(__VERSION__).section(QLatin1Char(' '), 0, 0);
#else
    return QStringLiteral("C++");
#endif
}
} // namespace

About::About(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("About"));
    setModal(false);
    buildControls();

    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();

    // The size of the file the program runs from, whatever its name.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // When the program file cannot be found, the size label stays empty.
    if (program.exists()) Label11->setText(kilobytes(program.size()) + QStringLiteral(" kB"));

    Timer1 = new TitleReveal(*this, kTitle);
    Timer1->start();

    Label9->setText(version());
    // The count is stored as text and read by launchCountText.
    Label12->setText(launchCountText(m_ctx.settings.text(setting::NumTimes)));
}

void About::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 4365, 2640);
    // Mouse tracking makes the background report moves without a button held. The filter lets
    // eventFilter reset the links' colours when the mouse leaves them for the bare background.
    background->setMouseTracking(true);
    background->installEventFilter(this);

    const QFont font = designTextFont();
    QFont bold = font;
    bold.setBold(true);
    auto label = [&](const char *name, const QString &caption, const QRect &twips, const QFont &f) {
        auto *l = new QLabel(caption, background);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(f);
        // Plain text keeps captions from being read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(t.toPixels(twips));
        return l;
    };
    auto picture = [&](const char *name, const QPixmap &pixmap, const QRect &twips) {
        QLabel *l = label(name, QString(), twips, font);
        l->setPixmap(pixmap);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };

    picIcon = picture("picIcon", keyPicture(t.toPixels(420)), QRect(120, 120, 540, 540));
    // The banner is drawn at 2340 by 480 twips inside a label 585 twips high, kept at the top and
    // centred across.
    Image1 = picture("Image1", bannerPicture(t.toPixels(QRect(0, 0, 2340, 480)).size(), font), QRect(960, 14, 2340, 585));
    Image1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Picture1 = picture("Picture1", lockPicture(t.toPixels(420)), QRect(3720, 120, 540, 540));

    lblVersion = label("lblVersion", QStringLiteral("© 2026 Zakrutnik developers"), QRect(660, 463, 3000, 240), bold);
    lblVersion->setAlignment(Qt::AlignCenter);
    Label1 = label("Label1", QStringLiteral("Vytvorené v C++ s knižnicou Qt 6"), QRect(120, 720, 2520, 255), font);
    Label12 = label("Label12", QStringLiteral("Počet spustení: "), QRect(2520, 720, 1725, 255), font);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label6 = label("Label6", QStringLiteral("Web:"), QRect(120, 1080, 510, 255), font);
    Label7 = label("Label7", QStringLiteral("E-mail:"), QRect(120, 1320, 510, 255), font);
    Label8 = label("Label8", QStringLiteral("Verzia: "), QRect(3057, 1080, 660, 255), font);
    Label10 = label("Label10", QStringLiteral("Veľkosť:"), QRect(3057, 1320, 660, 255), font);
    Label9 = label("Label9", QString(), QRect(3720, 1080, 640, 255), font);
    Label11 = label("Label11", QString(), QRect(3720, 1320, 640, 255), font);

    QFont underlined = font;
    underlined.setUnderline(true);
    auto link = [&](const char *name, const QString &caption, int top) {
        auto *l = new ClickableLabel(caption, background);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(underlined);
        l->setTextFormat(Qt::PlainText);
        l->setCursor(Qt::PointingHandCursor);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        // The geometry sets the place; adjustSize then narrows it, so the hover and click area
        // ends where the words end.
        l->setGeometry(t.toPixels(QRect(632, top, 2300, 255)));
        l->adjustSize(); // the link is as wide as its text
        return l;
    };
    Label2 = link("Label2", QStringLiteral("Nápoveda.html"), 1080);
    Label2->setToolTip(QStringLiteral("Nápoveda programu v prehliadači"));
    Label3 = link("Label3", QStringLiteral("Napísať správu"), 1320);
    Label3->setToolTip(QStringLiteral("Nová správa v poštovom programe"));

    auto line = [&](const char *name, int top, int thickness) {
        auto *l = new QFrame(background);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(thickness);
        // Only the converted left, top and width are used, and the frame's height is its line
        // thickness. Line1_1 (1 pixel at 1605 twips) lies just above Line1_0 (2 pixels at 1620).
        const QRect r = t.toPixels(QRect(120, top, 4080, 0));
        l->setGeometry(r.x(), r.y(), r.width(), thickness);
        return l;
    };
    Line1_0 = line("Line1_0", 1620, 2);
    Line1_1 = line("Line1_1", 1605, 1);

    Label4 = label("Label4", buildNote(), QRect(120, 1680, 2820, 450), font);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5 = label("Label5", QStringLiteral("Program by vám mal fungovať pod Linuxom s Qt 6 (GNOME, KDE, Xfce...)."),
                   QRect(120, 2160, 2820, 450), font);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto button = [&](const char *name, const QString &caption, int top) {
        auto *b = new QPushButton(caption, background);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(font);
        b->setAutoDefault(false);
        b->setGeometry(t.toPixels(QRect(3000, top, 1245, 375)));
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("&OK"), 1680);
    // With auto-default off on both buttons, Enter presses OK wherever the focus is.
    cmdOK->setDefault(true);
    cmdSysInfo = button("cmdSysInfo", QStringLiteral("System &Info"), 2160);

    connect(cmdOK, &QPushButton::clicked, this, &About::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &About::cmdSysInfo_Click);
    connect(Label2, &ClickableLabel::clicked, this, &About::lastFileLineClicked);
    connect(Label3, &ClickableLabel::clicked, this, &About::Label3_Click);
}

void About::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::background({picIcon, Picture1}, c.farba_obrazku);
    WindowSkin::text({lblVersion, Label1, Label4, Label5, Label9, Label11, Label12}, c.farba_textu);
    WindowSkin::text({Label2, Label3}, c.farba_linku1);
    // The links change colour under the mouse; what lies behind them suits both.
    for (const QLabel *link : {Label2, Label3})
        background->setTextColors(link, {colorFromNumber(c.farba_linku1), colorFromNumber(c.farba_linku2)});
    WindowSkin::text({Label6, Label7, Label8, Label10}, c.farba_zvyraznenia);
    WindowSkin::buttons({cmdOK, cmdSysInfo}, c.farba_tlacitka);
    WindowSkin::lines({Line1_1}, c.farba_line1);
    WindowSkin::lines({Line1_0}, c.farba_line2);
}

QString About::version() {
    // Minor and revision are joined with no separator: major 1, minor 6 and revision 5 give
    // "1.65".
    return QString::number(ZK_VERSION_MAJOR) + QLatin1Char('.') + QString::number(ZK_VERSION_MINOR) +
           QString::number(ZK_VERSION_REVISION);
}

QString About::launchCountText(const QString &stored) {
    // When toInt32 cannot read the text, the count shows as unknown. Zero or a negative count
    // reads as the first launch, and anything else is shown as the number: "12" gives "Počet
    // spustení: 12".
    const auto count = SettingsStore::toInt32(stored);
    if (!count) return QStringLiteral("Počet spustení: neznámy");
    if (*count <= 0) return QStringLiteral("Spustené prvý krát");
    return QStringLiteral("Počet spustení: ") + QString::number(*count);
}

QString About::buildNote() {
    return QStringLiteral("Program bol skompilovaný  pod Linuxom (") + compilerName() + QStringLiteral(", Qt ") +
           QStringLiteral(QT_VERSION_STR) + QStringLiteral(").");
}

const QStringList &About::systemInfoPrograms() {
    // Built on the first call and shared by every later one.
    static const QStringList programs{
        QStringLiteral("hardinfo2"),          QStringLiteral("hardinfo"),          QStringLiteral("gnome-system-monitor"),
        QStringLiteral("plasma-systemmonitor"), QStringLiteral("ksysguard"),       QStringLiteral("xfce4-taskmanager"),
        QStringLiteral("mate-system-monitor"),  QStringLiteral("lxtask")};
    return programs;
}

QString About::findSystemInfoProgram() {
    for (const QString &name : systemInfoPrograms()) {
        // The first name found on the search path wins, in list order.
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

void About::StartSysInfo() {
    const QString program = findSystemInfoProgram();
    // Only the program found first is tried. When none is found or that one fails to start, the
    // message appears instead of a try with the next name.
    if (!program.isEmpty() && m_ctx.platform.startProgram(program, {})) return;
    m_ctx.platform.messageBox(QStringLiteral("Informácie o systéme nie sú teraz prístupné."), MessageIcon::Information,
                              kProgramTitle);
}

void About::cmdOK_Click() { close(); }

void About::cmdSysInfo_Click() { StartSysInfo(); }

// The web link: the program's own help page, in the browser.
void About::lastFileLineClicked() {
    m_ctx.platform.openUrl(QUrl::fromLocalFile(m_ctx.paths.helpPage));
}

// The mail link: a new message about this version; the user chooses whom to send it to.
void About::Label3_Click() {
    QUrl mail(QStringLiteral("mailto:"));
    // The subject is given already percent-encoded: version 1.65 makes the address
    // mailto:?subject=Zakrutnik%201.65, with no recipient set.
    mail.setQuery(QStringLiteral("subject=Zakrutnik%20") + version(), QUrl::StrictMode);
    m_ctx.platform.openUrl(mail);
}

void About::highlight(const QLabel *hovered) {
    const SkinColors &c = m_ctx.skin.colors();
    // Each link takes the second link colour only while it is the hovered one. A null hovered puts
    // both links back to the first colour.
    WindowSkin::text({Label2}, hovered == Label2 ? c.farba_linku2 : c.farba_linku1);
    WindowSkin::text({Label3}, hovered == Label3 ? c.farba_linku2 : c.farba_linku1);
}

bool About::eventFilter(QObject *watched, QEvent *e) {
    // Only the bare background and the two links change the highlight; the
    // other controls do not follow the mouse, so moves over them change nothing.
    if (e->type() == QEvent::MouseMove) {
        if (watched == Label2 || watched == Label3) {
            highlight(static_cast<const QLabel *>(watched));
        } else if (watched == background) {
            // childAt gives the topmost child at the point. qobject_cast turns no child into a
            // null label, which resets both links.
            const QWidget *under = background->childAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            if (!under || under == Label2 || under == Label3) highlight(qobject_cast<const QLabel *>(under));
        }
    }
    // The event is always passed on, so the filter never swallows a move.
    return QDialog::eventFilter(watched, e);
}
