// Menus from the program's resources: the records behind HMENU, item states
// and the menu bar that shows them.
#include <map>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/backend_menu.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

using internal::MenuItem;
using internal::MenuRecord;

// Resource templates become records in one process-wide table, where a popup is a record of its
// own that its parent item names by handle. Lookups walk this tree by command id, or index one
// menu by position; state changes edit the found item's flags in place and then have the back end
// refresh its menus.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

struct MenuTable {
  std::map<HMENU, MenuRecord> menus;
  HMENU next = 1;
};

MenuTable &Menus() {
  static MenuTable table;
  return table;
}

HMENU Build(const MENUITEMTEMPLATE *items, std::size_t count, int depth) {
  // The top menu has depth 0, so nine levels fit and a tenth fails the load. FindItem stops at the
  // same depth.
  if (depth > 8) {
    internal::Fail("LoadMenu", "popups nest too deeply");
    return 0;
  }
  MenuRecord record;
  for (std::size_t i = 0; i < count; ++i) {
    const MENUITEMTEMPLATE &t = items[i];
    MenuItem item{t.id, t.flags, t.text != nullptr ? t.text : "", 0};
    if ((t.flags & MF_POPUP) != 0) {
      // Popups are stored before their parent: in an empty table, a menu with one popup gets
      // handle 2 and the popup 1.
      item.popup = Build(t.items, t.count, depth + 1);
      if (item.popup == 0)
        return 0;
    }
    record.items.push_back(std::move(item));
  }
  MenuTable &table = Menus();
  HMENU handle = table.next++;
  table.menus.emplace(handle, std::move(record));
  return handle;
}

MenuRecord *Find(HMENU menu) {
  // Map entries stay where they are when others are added, so the pointer outlives later loads.
  auto it = Menus().menus.find(menu);
  return it == Menus().menus.end() ? nullptr : &it->second;
}

// The item with a command id anywhere under menu, or the one at a position
// of menu itself.
MenuItem *FindItem(HMENU menu, UINT id, UINT flags, int depth = 0) {
  MenuRecord *record = Find(menu);
  if (record == nullptr || depth > 8)
    return nullptr;
  // Positions count from 0 and include separators and popups.
  if ((flags & MF_BYPOSITION) != 0)
    return id < record->items.size() ? &record->items[id] : nullptr;
  for (MenuItem &item : record->items) {
    // Popups and separators are no commands, so their ids are not compared. The search goes into
    // each popup as it meets it, and the first match wins.
    if ((item.flags & (MF_POPUP | MF_SEPARATOR)) == 0 && item.id == id)
      return &item;
    if (item.popup != 0)
      if (MenuItem *inner = FindItem(item.popup, id, flags, depth + 1); inner != nullptr)
        return inner;
  }
  return nullptr;
}

} // namespace

namespace internal {
const MenuRecord *LookupMenu(HMENU menu) {
  return Find(menu);
}
} // namespace internal

HMENU LoadMenu(HINSTANCE inst, LPCSTR name) {
  HRSRC res = FindResource(inst, name, RT_MENU);
  if (res == 0)
    return 0;
  HGLOBAL mem = LoadResource(inst, res);
  auto menu = static_cast<const MENUTEMPLATE *>(LockResource(mem));
  HMENU handle = menu != nullptr ? Build(menu->items, menu->count, 0) : 0;
  if (mem != 0) {
    GlobalUnlock(mem);
    FreeResource(mem);
  }
  // Build reports its own failures; this covers only a missing template.
  if (menu == nullptr)
    internal::Fail("LoadMenu", "the menu resource is empty");
  return handle;
}

HMENU GetMenu(HWND hwnd) {
  const internal::WindowRecord *rec = internal::LookupWindow(hwnd);
  return rec != nullptr ? rec->menu : 0;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
  MenuItem *item = FindItem(menu, id, flags);
  if (item == nullptr)
    return -1;
  BOOL previous = static_cast<BOOL>(item->flags & (MF_GRAYED | MF_DISABLED));
  // Only the grey and disabled bits are replaced, so a checked item stays checked; passing neither
  // bit enables it.
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  qt::RefreshNativeMenus();
  return previous;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  const MenuItem *item = FindItem(menu, id, flags);
  if (item == nullptr)
    return static_cast<UINT>(-1);
  return item->flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
}

void DrawMenuBar(HWND) {
  qt::RefreshNativeMenus();
}

} // namespace win
