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
    if (!watched->isWidgetType()) return false;
    const QWidget *popup = QApplication::activePopupWidget();
    const bool menuOpen = popup && isOpenMenuOfTheBar(popup);
    // Alt pressed in an open menu closes it (Qt's and Windows' way), which
    // would leave Alt+K nothing to move on from: the menu closes when Alt is
    // let go alone instead.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress && menuOpen) {
                m_altInOpenMenu = true;
                return true;
            }
            if (event->type() == QEvent::KeyRelease && m_altInOpenMenu) {
                m_altInOpenMenu = false;
                if (menuOpen) m_bar.setActiveAction(nullptr);
                while (QWidget *open = QApplication::activePopupWidget()) open->close();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            m_altInOpenMenu = false;
        }
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const QList<QAction *> menus = sharing(*static_cast<QKeyEvent *>(event));
    if (menus.isEmpty() || !forTheBar()) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // A key press, not a shortcut: it comes back below.
        event->accept();
        return true;
    }
    QAction *next = menus.first();
    if (menuOpen) {
        const qsizetype open = menus.indexOf(m_bar.activeAction());
        if (open >= 0) next = menus.at((open + 1) % menus.size());
    }
    m_bar.setActiveAction(next);
    return true;
}
