/*
 * Builds the modeless tips window and shows in it one tip drawn at random from the tips file. The
 * constructor lays out the controls in twips, colours them from the skin, starts the
 * letter-by-letter title and then reads the file. readTips splits the file into lines, draw turns
 * tipCount into an index, and showTip puts the line at shownTip, shortened, into the label. So
 * tipCount must be set before draw, and shownTip before showTip. The next-tip button rereads the
 * file and draws until the index differs from the one shown.
 */
#include "dialogs/TipsWindow.h"

#include "window/BackgroundWidget.h"
#include "textbox/Cp1250Text.h"
#include "desktop/Fonts.h"
#include "app/AppPaths.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "settings/ProgramKeys.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "dialogs/Pictogram.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/TitleReveal.h"
#include "files/TextFiles.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cerrno>

namespace {
const QString kTitle = QStringLiteral("Viete, že...");

// The design's small picture in the panel's corner: a light bulb.
QPixmap bulb(int size) {
    // On the 16-unit grid at 32 pixels, u is 2. The globe then spans 6 to 26 across and 2 to 22
    // down, and the grey base overlaps its bottom by half a unit.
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

// Seeding from the clock in milliseconds gives each opening its own sequence of tips.
TipsWindow::TipsWindow(const AppContext &context)
    : QDialog(&context.form), m_ctx(context),
      m_random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())) {
    const MainWindow &form = m_ctx.form;
    setObjectName(QStringLiteral("Tipy"));
    setModal(false);
    buildControls();

    // loadPicture and skin act on the widgets that buildControls made, so they must come after it.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    // The reveal clears the title at once. Its first tick, one interval after start, raises the
    // window and gives it the focus.
    titleReveal = new TitleReveal(*this, kTitle, [this] {
        raise();
        activateWindow();
    });

    // No stored value, or a stored 0, leaves the box unchecked. setChecked emits no clicked, so
    // the setting is not written back.
    const auto onStart = m_ctx.settings.int16(setting::Tipy);
    chkLoadTipsAtStartup->setChecked(onStart && *onStart != 0);

    const Tips tips = readTips(tipsPath());
    if (tips.lines) {
        // An empty file gives tipCount 0, draw then gives 0, and showTip shows an empty text.
        tipCount = static_cast<int>(tips.lines->size());
        shownTip = draw();
        showTip(*tips.lines);
        // Another tip needs at least two to choose from.
        cmdNextTip->setEnabled(tipCount >= 2);
    } else {
        cmdNextTip->setEnabled(false);
        // missing means there is no such file, the path runs through a non-folder, or it is a
        // folder, as readTips sorts the error.
        if (tips.missing)
            m_ctx.platform.messageBox(QStringLiteral("Súbor s tipmi (Tipy.dat) nebol nájdený na adrese ") + tipsPath(),
                                      MessageIcon::Warning, QStringLiteral("Súbor nenájdený"));
        else
            m_ctx.platform.messageBox(QStringLiteral("Súbor s tipmi (Tipy.dat) sa nepodarilo prečítať: ") +
                                          tipsPath() + QStringLiteral(" (") + tips.reason + QLatin1Char(')'),
                                      MessageIcon::Warning, QStringLiteral("Súbor nebol prečítaný"));
    }
    titleReveal->start();

    // At startup the main window is not on the screen yet, so the window is
    // centred on the screen; later Qt centres it over the main window.
    if (!form.isVisible()) centreOnScreen(*this, form);
}

void TipsWindow::buildControls() {
    const Twips &t = m_ctx.form.twips();
    // The window is 6120 by 3390 twips; t turns every twips geometry below into pixels.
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
    // Plain text keeps a '<' or '&' in a tip from being read as markup.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setGeometry(t.toPixels(QRect(690, 600, 3600, 1980)));

    cmdOK = new QPushButton(QStringLiteral("OK"), background);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(font);
    // Without auto-default, OK having the focus does not take Enter from the default button.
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

TipsWindow::Tips TipsWindow::readTips(const QString &path) {
    // A pipe, a device or a file that never ends is not waited for.
    const ReadOutcome read = readTextFile(path, kLargestFile);
    // Nothing there, or a folder: not found, as a failed open ever was.
    if (!read.text)
        return {std::nullopt, read.error == ENOENT || read.error == ENOTDIR || read.error == EISDIR, read.reason};
    // For example, "a\r\nb\rc\n" gives a, b and c, because a CR LF ends a line once; "a\n\nb"
    // gives a, an empty tip and b.
    const std::string &bytes = *read.text;
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without an ending still counts, but a final line break adds no empty tip.
    if (!line.empty()) lines.push_back(std::move(line));
    return {std::move(lines), false, {}};
}

// generateDouble lies in [0, 1), so truncation yields 0 to tipCount - 1. With 5 tips, 0.73 gives
// 3.65, which is tip 3.
int TipsWindow::draw() { return static_cast<int>(tipCount * m_random.generateDouble()); }

void TipsWindow::showTip(const std::vector<std::string> &tips) {
    const bool exists = shownTip >= 0 && shownTip < static_cast<int>(tips.size());
    // The label shows a few lines of a tip; laying out a line of megabytes
    // (a damaged file) would hold the window, and the program's start, for
    // seconds.
    const std::string_view tip = exists ? std::string_view(tips[static_cast<std::size_t>(shownTip)]) : std::string_view();
    // The cut counts bytes of the line and is made before fromBytes converts it.
    lblTipText->setText(fromBytes(tip.substr(0, kLongestTip)));
}

void TipsWindow::cmdNextTip_Click() {
    // The file is read anew, so edits to it show at once.
    const Tips tips = readTips(tipsPath());
    // A file that no longer reads counts as no tips, which also disables the button.
    tipCount = tips.lines ? static_cast<int>(tips.lines->size()) : 0;
    if (tipCount < 2) {
        // No other tip to show than the one shown.
        cmdNextTip->setEnabled(false);
        return;
    }
    // Each redraw repeats the shown tip with chance 1/tipCount, at most one half, so the loop ends
    // soon.
    int next = draw();
    while (next == shownTip) next = draw();
    shownTip = next;
    showTip(*tips.lines);
}

void TipsWindow::cmdOK_Click() { close(); }

void TipsWindow::chkLoadTipsAtStartup_Click() {
    // Saved on every click, so the choice stands however the window is later closed.
    m_ctx.settings.saveFlag(setting::Tipy, chkLoadTipsAtStartup->isChecked());
}
