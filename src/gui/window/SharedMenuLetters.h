#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QMenuBar;

// Menus of one bar that share a letter ("&Kódovanie", "S&kiny") are reached
// as a desktop's menu bar reaches them: Alt with the letter opens the first
// of them whenever none of the bar's menus is open, and again while one of
// them is open moves on to the next (and from the last back to the first).
// Qt takes such a letter for an ambiguous shortcut and opens its menus in
// turn across presses, so which one opens depends on the presses before.
// A letter of one menu alone is left to Qt.
class SharedMenuLetters : public QObject {
public:
    explicit SharedMenuLetters(QMenuBar &bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The bar's menus whose letter this key is, in the bar's order: none
    // unless two or more share it.
    QList<QAction *> sharing(const QKeyEvent &key) const;
    // True while the key is meant for the bar: its window is active, or a
    // menu of the bar is open.
    bool forTheBar() const;
    bool isOpenMenuOfTheBar(const QWidget *popup) const;

    QMenuBar &m_bar;
};
