#pragma once

#include "window/Menus.h"

#include <span>
#include <utility>

// The menu tree as data: one row per menu, item and separator, read by
// Menus::create. Only Menus.cpp and MenuTable.cpp include this, so a new row
// recompiles those two files.

// How an item stands before startup changes it. An item whose check mark is
// program state is checkable, checked or not.
enum class ItemState { Plain, Checked, Checkable, Disabled };

// Where Menus keeps a built menu or item, for the code that names it.
struct MenuSlot {
    QMenu *&(*menu)(Menus &) = nullptr;
    QAction *&(*item)(Menus &) = nullptr;
    constexpr MenuSlot() = default;
    constexpr MenuSlot(QMenu *&(*m)(Menus &)) : menu(m) {}
    constexpr MenuSlot(QAction *&(*a)(Menus &)) : item(a) {}
};

// `member<&Menus::mnuOpen>` is the slot of the member mnuOpen.
template <auto Member>
decltype(std::declval<Menus &>().*Member) member(Menus &m) {
    return m.*Member;
}
template <int N>
QAction *&skinItem(Menus &m) {
    return m.mnuSk[N];
}

struct MenuRow {
    const char *in; // the object name of the menu it stands in; "" for the menu bar
    const char *name; // its object name; "-" for a separator
    const char *caption = ""; // "&" marks the access letter
    const char *shortcut = ""; // in QKeySequence's portable form: "Ctrl+O", "F2"
    ItemState state = ItemState::Plain;
    MenuSlot slot = {}; // a menu's slot makes the row a menu
    CommandGroups groups = {};
};

// Every row, in the order the menus show them; a menu's row comes before its items.
std::span<const MenuRow> menuTable();
