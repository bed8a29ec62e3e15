// Menus as the USER module keeps them: one record per menu or popup. The
// back end reads them to build a window's menu bar, and asks the records for
// each item's state before a menu opens.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/backend_window.h"

namespace win::internal {

struct MenuItem {
  UINT id = 0;
  UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
  std::string text;
  HMENU popup = 0;
};

struct MenuRecord {
  std::vector<MenuItem> items;
};

// nullptr for a stale or bogus handle.
const MenuRecord *LookupMenu(HMENU menu);

} // namespace win::internal

namespace win::qt {

// A window's menu bar, built from its HMENU; refreshed from the menu records
// after any change.
void SetNativeMenu(const internal::WindowRecord &rec);
void RefreshNativeMenus();

} // namespace win::qt
