#include "dialogs/TipsWindow.h"

#include "window/BackgroundWidget.h"
#include "textbox/Cp1250Text.h"
#include "desktop/Fonts.h"
#include "app/AppPaths.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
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

TipsWindow::TipsWindow(const AppContext &context)
    : QDialog(&context.form), m_ctx(context),
      m_random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())) {
    const MainWindow &form = m_ctx.form;
    setObjectName(QStringLiteral("Tipy"));
    setModal(false);
    buildControls();

    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    titleReveal = new TitleReveal(*this, kTitle, [this] {
        raise();
        activateWindow();
    });

    const auto onStart = m_ctx.settings.int16(setting::Tipy);
    chkLoadTipsAtStartup->setChecked(onStart && *onStart != 0);

    const auto tips = readTips(tipsPath());
    if (tips) {
        tipCount = static_cast<int>(tips->size());
        shownTip = draw();
        showTip(*tips);
        // Another tip needs at least two to choose from.
        cmdNextTip->setEnabled(tipCount >= 2);
    } else {
        cmdNextTip->setEnabled(false);
        m_ctx.platform.messageBox(QStringLiteral("Súbor s tipmi (Tipy.dat) nebol nájdený na adrese ") + tipsPath(),
                                  MessageIcon::Warning, QStringLiteral("Súbor nenájdený"));
    }
    titleReveal->start();

    // At startup the main window is not on the screen yet, so the window is
    // centred on the screen; later Qt centres it over the main window.
    if (!form.isVisible()) centreOnScreen(*this, form);
}

void TipsWindow::buildControls() {
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 6120, 3390);

    const QFont font = designTextFont();
    tipPanel = new QFrame(background);
    tipPanel->setObjectName(QStringLiteral("Picture1"));
    tipPanel->setFrameShape(QFrame::Panel);
    tipPanel->setFrameShadow(QFrame::Sunken);
    tipPanel->setGeometry(t.toPixels(QRect(120, 120, 4440, 2700)));

    auto *picture = new QLabel(tipPanel);
    picture->setPixmap(bulb(t.toPixels(480)));
    picture->setGeometry(t.toPixels(QRect(90, 90, 480, 480)));

    headingLabel = new QLabel(kTitle, tipPanel);
    headingLabel->setObjectName(QStringLiteral("Label1"));
    QFont heading = font;
    heading.setPointSizeF(12);
    heading.setBold(true);
    headingLabel->setFont(heading);
    headingLabel->setGeometry(t.toPixels(QRect(690, 120, 3600, 360)));

    lblTipText = new QLabel(tipPanel);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setFont(font);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setGeometry(t.toPixels(QRect(690, 600, 3600, 1980)));

    cmdOK = new QPushButton(QStringLiteral("OK"), background);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(font);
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

    connect(cmdOK, &QPushButton::clicked, this, &TipsWindow::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &TipsWindow::cmdNextTip_Click);
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &TipsWindow::chkLoadTipsAtStartup_Click);
}

void TipsWindow::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({headingLabel, lblTipText, chkLoadTipsAtStartup}, c.farba_textu_textboxu);
    WindowSkin::background({headingLabel, lblTipText, chkLoadTipsAtStartup, tipPanel}, c.farba_textboxu);
    WindowSkin::buttons({cmdNextTip, cmdOK}, c.farba_tlacitka);
}

QString TipsWindow::tipsPath() const { return m_ctx.paths.programDir + QStringLiteral("/Tipy.dat"); }

std::optional<std::vector<std::string>> TipsWindow::readTips(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    std::vector<std::string> lines;
    std::string line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

int TipsWindow::draw() { return static_cast<int>(tipCount * m_random.generateDouble()); }

void TipsWindow::showTip(const std::vector<std::string> &tips) {
    const bool exists = shownTip >= 0 && shownTip < static_cast<int>(tips.size());
    // The label shows a few lines of a tip; laying out a line of megabytes
    // (a damaged file) would hold the window, and the program's start, for
    // seconds.
    const std::string_view tip = exists ? std::string_view(tips[static_cast<std::size_t>(shownTip)]) : std::string_view();
    lblTipText->setText(fromBytes(tip.substr(0, kLongestTip)));
}

void TipsWindow::cmdNextTip_Click() {
    // The file is read anew, so edits to it show at once.
    const auto tips = readTips(tipsPath());
    tipCount = tips ? static_cast<int>(tips->size()) : 0;
    if (tipCount < 2) {
        // No other tip to show than the one shown.
        cmdNextTip->setEnabled(false);
        return;
    }
    int next = draw();
    while (next == shownTip) next = draw();
    shownTip = next;
    showTip(*tips);
}

void TipsWindow::cmdOK_Click() { close(); }

void TipsWindow::chkLoadTipsAtStartup_Click() {
    m_ctx.settings.saveFlag(setting::Tipy, chkLoadTipsAtStartup->isChecked());
}
