#include "window/MainWindow.h"

#include "window/BackgroundWidget.h"
#include "window/ClickableLabel.h"
#include "window/FixedWindowSize.h"
#include "desktop/Fonts.h"
#include "textbox/TextBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>

namespace {
constexpr const char *kStatusTip = "Tu sa zobrazuje ASCII alebo Xor kód, ktorým je text práve zakódovaný";

double screenDpi(const QScreen *screen) {
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

QSize MainWindow::designSizeOnPrimaryScreen() { return designSizeAt(Twips(screenDpi(QGuiApplication::primaryScreen()))); }

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), m_twips(screenDpi(screen())) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zakrutnik"));
    // Fixed single border: no resizing, no maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // A maximise asked for anyway (a desktop shortcut, a program, Qt's own
    // title bar on Wayland) is taken back.
    new FixedWindowSize(*this);

    buildControls();
    menus = Menus::create(menuBar());

    // The window's shortcuts win over the text box's own (Ctrl+A, Ctrl+T, ...).
    for (QAction *a : menuBar()->findChildren<QAction *>())
        if (!a->shortcut().isEmpty()) m_windowShortcuts << a->shortcut();
    textBox->setWindowShortcuts(m_windowShortcuts);
    textBox->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e) {
    // A command's key reaches the text box only while the command is
    // disabled. The box must not give it a meaning of its own then: Ctrl+A
    // would select the whole text for the next key to replace.
    if (watched == textBox && e->type() == QEvent::KeyPress) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(e)->keyCombination());
        for (const QKeySequence &s : std::as_const(m_windowShortcuts))
            if (s.matches(pressed) == QKeySequence::ExactMatch) return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    background = new BackgroundWidget(this);
    setCentralWidget(background);
    // The window's design size is its client area below the menu bar.
    background->setFixedSize(m_twips.toPixels(kDesignWidth), m_twips.toPixels(kDesignHeight));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont designFont = designTextFont();
    const auto label = [&](const char *name, const QRect &twipsRect, const char *text, const char *tip) {
        auto *l = new ClickableLabel(QString::fromUtf8(text), background);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(QString::fromUtf8(tip));
        l->setFont(designFont);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAutoFillBackground(false);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        placeControl(l, twipsRect);
        return l;
    };

    lastFileLine = label("Label2", {120, 30, 6855, 255}, "Posledný súbor: so žiadnym súborom sa zatiaľ nemanipulovalo",
                   "Cesta k poslednému uloženému, otvorenému alebo pridanému súboru");

    textBox = new TextBox(background);
    textBox->setObjectName(QStringLiteral("txtNote"));
    // The names a screen reader says for controls without a caption of their own.
    textBox->setAccessibleName(QStringLiteral("Text"));
    textBox->setFont(designFont);
    {
        QPalette p = textBox->palette();
        p.setColor(QPalette::Base, QColor(192, 255, 192));
        p.setColor(QPalette::Text, Qt::black);
        textBox->setPalette(p);
    }
    placeControl(textBox, {120, 240, 6855, 4455});

    progressBar = new QProgressBar(background);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setToolTip(QStringLiteral("Indikátor priebehu kódovania textu"));
    progressBar->setAccessibleName(QStringLiteral("Priebeh práce"));
    progressBar->setTextVisible(false);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    placeControl(progressBar, {120, 4755, 6855, 225});

    charCounter = label("Label3", {120, 5040, 1335, 255}, "Znaky: ", "Tu sa zobrazuje celkový počet znakov v textboxe");
    lineCounter = label("Label5", {1440, 5040, 1215, 255}, "Riadky: ", "Tu sa zobrazuje celkový počet riadkov v textboxe");
    statusLine = label("Label1", {2640, 5040, 1890, 195}, "ASCII kód: nezakódované", kStatusTip);
    statusLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    selectionCounter = label("Label4", {4800, 5040, 2175, 255}, "Vybraných znakov: ",
                   "Tu sa zobrazuje celkový počet vybraných znakov z textu");
    selectionCounter->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setStatus(statusLine->text());
    for (QLabel *l : {lastFileLine, charCounter, lineCounter}) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MainWindow::placeControl(QWidget *control, const QRect &twipsRect) {
    m_twipsGeometry.insert(control, twipsRect);
    control->setGeometry(m_twips.toPixels(twipsRect));
}

int MainWindow::topOf(QWidget *control) const { return m_twipsGeometry.value(control).y(); }

void MainWindow::setTopOf(QWidget *control, int twipsTop) {
    QRect r = m_twipsGeometry.value(control);
    r.moveTop(twipsTop);
    m_twipsGeometry.insert(control, r);
    control->move(control->x(), m_twips.toPixels(twipsTop));
}

void MainWindow::setWindowHeight(int twipsHeight) {
    m_heightTwips = twipsHeight;
    background->setFixedSize(m_twips.toPixels(kDesignWidth), m_twips.toPixels(twipsHeight));
}

void MainWindow::setStatus(const QString &text) {
    m_status = text;
    // The status line sizes itself to its text, keeping its left edge, and
    // ends before the selected-characters counter: a longer text (a long
    // code) is cut with an ellipsis and shown whole in the tooltip.
    const QFontMetrics metrics = statusLine->fontMetrics();
    const int room = selectionCounter->x() - statusLine->x() - 2;
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    statusLine->setText(shown);
    statusLine->setToolTip(shown == text ? QString::fromUtf8(kStatusTip) : text);
    const int width = metrics.horizontalAdvance(shown) + 2;
    statusLine->resize(std::max(width, 1), statusLine->height());
}

void MainWindow::onClick(QAction *item, std::function<void()> handler) {
    m_clickHandlers.insert(item, handler);
    connect(item, &QAction::triggered, this, [this, item] {
        if (item->isCheckable()) {
            const QSignalBlocker block(item);
            item->setChecked(!item->isChecked());
        }
        click(item);
    });
}

void MainWindow::click(QAction *item) {
    const auto it = m_clickHandlers.constFind(item);
    if (it != m_clickHandlers.constEnd() && *it) (*it)();
}

void MainWindow::load() {
    if (m_load) m_load();
}

void MainWindow::cap() { setStatus(QStringLiteral("Program pracuje...")); }

void MainWindow::setVisible(bool visible) {
    // The window says that it cannot be maximised: no maximise button and its
    // least and largest size the same, set before the desktop first sees it.
    // A Wayland compositor that is not told so in time may maximise it, and
    // ends the program when the window keeps its size.
    if (visible && !isVisible()) {
        layout()->activate();
        setFixedSize(sizeHint());
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::closeEvent(QCloseEvent *e) {
    if (m_closeGuard && !m_closeGuard()) {
        e->ignore();
        return;
    }
    if (m_unload) m_unload();
    e->accept();
}
