// Menus as the USER module keeps them: one record per menu or popup, read by
// the back end to build a window's menu bar. Private to the module.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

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
