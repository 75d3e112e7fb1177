#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// An auxiliary window's title shown letter by letter: the caption starts
// empty (the window system shows a blank title then, never the program's
// name), and every 200 ms it becomes the first `dlzka` characters of `nazov`
// while `dlzka` grows by one; past the whole title the timer stops. The
// first tick may do one thing more (the tips window takes the focus then,
// the licence window moves it to its OK button).
class TitleReveal : public QObject {
    Q_OBJECT
public:
    TitleReveal(QWidget &window, QString nazov, std::function<void()> onFirstTick = {});

    void start() { m_timer.start(); }
    bool isActive() const { return m_timer.isActive(); }
    // One tick of the timer.
    void tick();

    const QString &nazov() const { return m_nazov; }
    int dlzka() const { return m_dlzka; }

    static constexpr int kIntervalMs = 200;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The caption is empty: the window system gets a blank title instead.
    void showBlankWhileEmpty();

    QWidget &m_window;
    QString m_nazov;
    int m_dlzka = 0;
    QTimer m_timer;
    std::function<void()> m_onFirstTick;
};
