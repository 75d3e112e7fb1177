#include "dialogs/TitleReveal.h"

#include <QWidget>

TitleReveal::TitleReveal(QWidget &window, QString nazov, std::function<void()> onFirstTick)
    : QObject(&window), m_window(window), m_nazov(std::move(nazov)), m_onFirstTick(std::move(onFirstTick)) {
    m_window.setWindowTitle(QString());
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TitleReveal::tick);
}

void TitleReveal::tick() {
    if (m_dlzka > m_nazov.size()) {
        m_timer.stop();
        return;
    }
    m_window.setWindowTitle(m_nazov.left(m_dlzka));
    ++m_dlzka;
    if (m_dlzka == 1 && m_onFirstTick) m_onFirstTick();
}
