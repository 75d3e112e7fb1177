#include "window/SharedMenuLetters.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

SharedMenuLetters::SharedMenuLetters(QMenuBar &bar) : QObject(&bar), m_bar(bar) {
    // An open menu takes the keyboard for itself: only the application sees
    // every key before the menu or the window's shortcuts do.
    qApp->installEventFilter(this);
}

QList<QAction *> SharedMenuLetters::sharing(const QKeyEvent &key) const {
    QList<QAction *> found;
    if (key.modifiers() != Qt::AltModifier) return found;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QAction *a : m_bar.actions())
        if (a->isVisible() && a->isEnabled() && a->menu() && QKeySequence::mnemonic(a->text()) == pressed) found << a;
    if (found.size() < 2) found.clear();
    return found;
}

bool SharedMenuLetters::isOpenMenuOfTheBar(const QWidget *popup) const {
    // The menu itself or one of its submenus.
    for (const QAction *a : m_bar.actions())
        for (const QWidget *w = popup; w; w = w->parentWidget())
            if (a->menu() && w == a->menu()) return true;
    return false;
}

bool SharedMenuLetters::forTheBar() const {
    if (const QWidget *popup = QApplication::activePopupWidget()) return isOpenMenuOfTheBar(popup);
    return QApplication::activeWindow() == m_bar.window();
}

bool SharedMenuLetters::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    if (!watched->isWidgetType()) return false;
    const QList<QAction *> menus = sharing(*static_cast<QKeyEvent *>(event));
    if (menus.isEmpty() || !forTheBar()) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // A key press, not a shortcut: it comes back below.
        event->accept();
        return true;
    }
    QAction *next = menus.first();
    if (const QWidget *popup = QApplication::activePopupWidget(); popup && isOpenMenuOfTheBar(popup)) {
        const qsizetype open = menus.indexOf(m_bar.activeAction());
        if (open >= 0) next = menus.at((open + 1) % menus.size());
    }
    m_bar.setActiveAction(next);
    return true;
}
