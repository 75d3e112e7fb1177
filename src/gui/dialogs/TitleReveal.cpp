#include "dialogs/TitleReveal.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
// What the window system is given while no letter is shown yet. Qt turns an
// empty title into the program's name there, so the reveal would begin with
// "Zakrutnik"; one blank is a title that shows nothing.
const QString kBlankTitle = QStringLiteral(" ");
} // namespace

TitleReveal::TitleReveal(QWidget &window, QString nazov, std::function<void()> onFirstTick)
    : QObject(&window), m_window(window), m_nazov(std::move(nazov)), m_onFirstTick(std::move(onFirstTick)) {
    m_window.setWindowTitle(QString());
    m_window.installEventFilter(this);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TitleReveal::tick);
}

void TitleReveal::tick() {
    if (m_dlzka > m_nazov.size()) {
        m_timer.stop();
        return;
    }
    const QString shown = m_nazov.left(m_dlzka);
    if (shown != m_window.windowTitle()) m_window.setWindowTitle(shown);
    showBlankWhileEmpty();
    ++m_dlzka;
    if (m_dlzka == 1 && m_onFirstTick) m_onFirstTick();
}

bool TitleReveal::eventFilter(QObject *watched, QEvent *e) {
    // The native window exists from here on, and is not on the screen yet.
    if (watched == &m_window && e->type() == QEvent::Show) showBlankWhileEmpty();
    return QObject::eventFilter(watched, e);
}

void TitleReveal::showBlankWhileEmpty() {
    QWindow *native = m_window.windowHandle();
    if (native && m_window.windowTitle().isEmpty()) native->setTitle(kBlankTitle);
}
