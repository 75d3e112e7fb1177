#include "window/Menus.h"

#include "window/MenuTable.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

Menus Menus::create(QMenuBar *bar) {
    Menus m{};
    m.m_bar = bar;
    QHash<QString, QMenu *> menus; // by object name
    for (const MenuRow &row : menuTable()) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        QMenu *in = *row.in ? menus.value(QString::fromUtf8(row.in)) : nullptr;
        if (*row.in && !in) qFatal("Menu table: %s stands in %s, which has no row above it", row.name, row.in);
        if (name == QLatin1String("-")) {
            in->addSeparator();
        } else if (row.slot.menu) {
            QMenu *menu = in ? in->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            row.slot.menu(m) = menu;
        } else {
            QAction *item = in->addAction(caption);
            item->setObjectName(name);
            if (*row.shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // Items whose check mark is program state are checkable; the window
            // turns off Qt's own toggling on a click, since every handler sets
            // the mark itself.
            if (row.state == ItemState::Checked || row.state == ItemState::Checkable) {
                item->setCheckable(true);
                item->setChecked(row.state == ItemState::Checked);
            }
            item->setEnabled(row.state != ItemState::Disabled);
            if (row.slot.item) row.slot.item(m) = item;
            if (!row.groups.empty()) m.m_grouped.push_back({item, row.groups});
        }
    }
    return m;
}

QAction *Menus::item(const char *objectName) const {
    auto *found = m_bar->findChild<QAction *>(QString::fromUtf8(objectName));
    if (!found) qFatal("Menu table: no item named %s", objectName);
    return found;
}

std::vector<QAction *> Menus::group(CommandGroup group) const {
    std::vector<QAction *> items;
    for (const GroupedItem &g : m_grouped)
        if (g.groups.has(group)) items.push_back(g.item);
    return items;
}

void Menus::enable(CommandGroup group, bool on) const {
    for (QAction *item : this->group(group)) item->setEnabled(on);
}
