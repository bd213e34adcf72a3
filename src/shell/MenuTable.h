#pragma once

#include <vector>

namespace scrivlet {

// One line of a menu, in depth-first order: a menu head is followed by its items, each one
// level deeper, until an entry of the head's depth or less.
struct MenuEntry
{
    int depth;            // 0 = a top-level menu (MFile ...), 1 = its item, 2 = item of a submenu
    const char *id;       // component name, e.g. "FNew"; nullptr for a separator
    const char *caption;  // UTF-8, e.g. "Новый..."; nullptr for a separator
    const char *shortcut; // default shortcut in portable text ("Ctrl+N", "Alt+PgUp"), or nullptr
    bool reassignable;    // the user may change its shortcut (menu tag 1)
    bool checkable;       // carries a check mark
    bool submenu;         // opens a submenu; its items follow with depth + 1
    bool hidden;          // hidden until configured (the external browser items)
};

// The main menu: MFile, MEdit, MSearch, MView, MInsert, MShortCut, MCodePage, MUtilites,
// MOptions, MHelp with all their items. "Последние файлы" (FReOpen) and
// "Выбор справки пользователя" (HListUserHelp) are filled at run time and have no items here.
const std::vector<MenuEntry> &MainMenuTable();

// The title a top-level menu shows in the menu bar: its caption with the accelerator letter
// marked by "&", so Alt with that letter opens it. The letters sit on other keys than the
// Alt+letter shortcuts of the menus (on the Russian and on the Latin layout). Other ids, and
// the "?" menu, get their caption unchanged; nullptr for an id that is no top-level menu.
const char *MenuBarTitle(const char *id);

// The context menu of the document editors; its items have depth 0.
const std::vector<MenuEntry> &EditorPopupMenuTable();

} // namespace scrivlet
