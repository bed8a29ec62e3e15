// Notifications to every top-level window.
#include "platform/internal/notify.h"

#include <set>
#include <string>

#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {

void BroadcastWinIniChange(const char *section) {
  // The message carries a pointer to the name until it is dispatched; the
  // names are kept here for the life of the process.
  static std::set<std::string> names;
  const char *name = names.insert(section != nullptr ? section : "").first->c_str();
  for (HWND hwnd : TopLevelWindows())
    PostMessage(hwnd, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(name));
}

} // namespace win::internal
