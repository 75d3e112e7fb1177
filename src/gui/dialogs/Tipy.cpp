/*
 * Builds the modeless tips window and fills it with one tip chosen at random from Tipy.dat in the
 * program's folder. The constructor makes the controls, skins them, sets up the title reveal held
 * in Timer1 and reads the file once. rnda holds the number of tips and sucastne the index of the
 * one shown. draw depends on rnda and showTip on sucastne, so both are set in that order before a
 * tip is shown. The next-tip button rereads the file, recounts rnda and draws until sucastne
 * changes.
 */
#include "dialogs/Tipy.h"

#include "app/BackgroundWidget.h"
#include "app/Cp1250Text.h"
#include "app/Fonts.h"
#include "app/AppPaths.h"
#include "app/Form1.h"
#include "app/SettingsStore.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "dialogs/Pictogram.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/TitleReveal.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Viete, že...");

// The design's small picture in the panel's corner: a light bulb.
QPixmap bulb(int size) {
    // Units are sixteenths of size. A 48-pixel picture gives u = 3, a globe from 9 to 39 across,
    // and a base from 31.5 to 43.5 down.
    return pictogram(size, [](QPainter &p, qreal u) {
        p.setPen(QPen(QColor(120, 90, 0), u * 0.6));
        p.setBrush(QColor(255, 230, 80));
        p.drawEllipse(QRectF(3 * u, 1 * u, 10 * u, 10 * u));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(5.5 * u, 10.5 * u, 5 * u, 4 * u));
        p.drawLine(QPointF(5.5 * u, 12 * u), QPointF(10.5 * u, 12 * u));
        p.drawLine(QPointF(5.5 * u, 13.5 * u), QPointF(10.5 * u, 13.5 * u));
    });
}
} // namespace

// The clock in milliseconds seeds the generator, so each opening draws differently.
Tipy::Tipy(const AppContext &context)
    : QDialog(&context.form), m_ctx(context),
      m_random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())) {
    const Form1 &form = m_ctx.form;
    setObjectName(QStringLiteral("Tipy"));
    setModal(false);
    buildControls();

    // The background picture and colours need the widgets that buildControls just created.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    // The reveal empties the title now. On its first tick the window comes to the front and takes
    // the focus.
    Timer1 = new TitleReveal(*this, kTitle, [this] {
        raise();
        activateWindow();
    });

    const auto onStart = m_ctx.settings.int16(setting::Tipy);
    // Checked only for a stored value other than 0; the box's clicked signal does not fire here.
    chkLoadTipsAtStartup->setChecked(onStart && *onStart != 0);

    const auto tips = readTips(tipsPath());
    // Any open failure gives no lines, and the button stays disabled. An empty but readable file
    // gives rnda 0 and an empty label.
    if (tips) {
        rnda = static_cast<int>(tips->size());
        sucastne = draw();
        showTip(*tips);
        // Another tip needs at least two to choose from.
        cmdNextTip->setEnabled(rnda >= 2);
    } else {
        cmdNextTip->setEnabled(false);
        m_ctx.platform.messageBox(QStringLiteral("Súbor s tipmi (Tipy.dat) nebol nájdený na adrese ") + tipsPath(),
                                  MessageIcon::Warning, QStringLiteral("Súbor nenájdený"));
    }
    Timer1->start();

    // At startup the main window is not on the screen yet, so the window is
    // centred on the screen; later Qt centres it over the main window.
    if (!form.isVisible()) centreOnScreen(*this, form);
}

void Tipy::buildControls() {
    const Twips &t = m_ctx.form.twips();
    // The window is 6120 by 3390 twips; each rectangle below is in twips, and t converts it to
    // pixels.
    background = BackgroundWidget::fillWindow(*this, t, 6120, 3390);

    const QFont font = designTextFont();
    Picture1 = new QFrame(background);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setGeometry(t.toPixels(QRect(120, 120, 4440, 2700)));

    auto *picture = new QLabel(Picture1);
    // A 480-twip square, drawn at its pixel size so the label need not scale it.
    picture->setPixmap(bulb(t.toPixels(480)));
    picture->setGeometry(t.toPixels(QRect(90, 90, 480, 480)));

    Label1 = new QLabel(kTitle, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = font;
    heading.setPointSizeF(12);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setGeometry(t.toPixels(QRect(690, 120, 3600, 360)));

    lblTipText = new QLabel(Picture1);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setFont(font);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows a tip's '<' or '&' as written instead of as markup.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setGeometry(t.toPixels(QRect(690, 600, 3600, 1980)));

    cmdOK = new QPushButton(QStringLiteral("OK"), background);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(font);
    // Not auto-default, so Enter goes to the next-tip button even while OK has the focus.
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(t.toPixels(QRect(4680, 120, 1320, 375)));

    cmdNextTip = new QPushButton(QStringLiteral("Ďalší &tip"), background);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip->setFont(font);
    cmdNextTip->setDefault(true); // Enter asks for another tip
    cmdNextTip->setGeometry(t.toPixels(QRect(4680, 600, 1320, 375)));

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Zobrazovať tipy vždy po spustení Zakrutnika"), background);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setFont(font);
    chkLoadTipsAtStartup->setGeometry(t.toPixels(QRect(120, 2940, 4440, 315)));

    connect(cmdOK, &QPushButton::clicked, this, &Tipy::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &Tipy::cmdNextTip_Click);
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &Tipy::chkLoadTipsAtStartup_Click);
}

void Tipy::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({Label1, lblTipText, chkLoadTipsAtStartup}, c.farba_textu_textboxu);
    WindowSkin::background({Label1, lblTipText, chkLoadTipsAtStartup, Picture1}, c.farba_textboxu);
    WindowSkin::buttons({cmdNextTip, cmdOK}, c.farba_tlacitka);
}

QString Tipy::tipsPath() const { return m_ctx.paths.programDir + QStringLiteral("/Tipy.dat"); }

std::optional<std::vector<std::string>> Tipy::readTips(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    std::vector<std::string> lines;
    std::string line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            // CR LF ends one line, not two, and a lone CR or LF also ends one, so "a\n\nb" gives
            // a, an empty tip and b.
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // Text after the last line break is one more tip, but a file ending in a break gets no empty
    // last tip.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// Truncating rnda times a value in [0, 1) gives 0 to rnda - 1. With 4 tips, 0.5 gives tip 2, and
// no tips give 0.
int Tipy::draw() { return static_cast<int>(rnda * m_random.generateDouble()); }

void Tipy::showTip(const std::vector<std::string> &tips) {
    // With no tips, sucastne 0 is out of range and the label is emptied.
    const bool exists = sucastne >= 0 && sucastne < static_cast<int>(tips.size());
    // The label shows a few lines of a tip; laying out a line of megabytes
    // (a damaged file) would hold the window, and the program's start, for
    // seconds.
    const std::string_view tip = exists ? std::string_view(tips[static_cast<std::size_t>(sucastne)]) : std::string_view();
    // Only the first kLongestTip bytes reach fromBytes.
    lblTipText->setText(fromBytes(tip.substr(0, kLongestTip)));
}

void Tipy::cmdNextTip_Click() {
    // The file is read anew, so edits to it show at once.
    const auto tips = readTips(tipsPath());
    // An unreadable file now counts as no tips.
    rnda = tips ? static_cast<int>(tips->size()) : 0;
    if (rnda < 2) {
        // No other tip to show than the one shown.
        cmdNextTip->setEnabled(false);
        return;
    }
    // Each redraw hits the shown tip with chance 1/rnda, at most one half, so the loop ends
    // quickly.
    int next = draw();
    while (next == sucastne) next = draw();
    sucastne = next;
    showTip(*tips);
}

void Tipy::cmdOK_Click() { close(); }

void Tipy::chkLoadTipsAtStartup_Click() {
    // Each click stores the box's new state at once.
    m_ctx.settings.saveFlag(setting::Tipy, chkLoadTipsAtStartup->isChecked());
}
