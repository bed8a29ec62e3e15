// Icons from the program's resources, and the system's cursors.
#include <map>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/backend_loop.h"
#include "platform/user/backend_window.h"
#include "platform/user/icon_table.h"
#include "platform/user/user.h"

namespace win {
namespace {

// Each icon resource gets a number as its handle on first load, and two maps tie handle and
// template together, so loading it again returns the same handle and IconTemplate can find the
// template. The cursors need no table: SetCursor remembers the current one and calls the back end
// only on a change.
struct IconTable {
  std::map<HICON, const ICONTEMPLATE *> icons;
  std::map<const ICONTEMPLATE *, HICON> byTemplate;
  // Starts at 1 because 0 means failure.
  HICON next = 1;
};

IconTable &Icons() {
  static IconTable table;
  return table;
}

// The system's cursors have fixed handles.
constexpr HCURSOR kArrowCursor = 1;
constexpr HCURSOR kWaitCursor = 2;

HCURSOR &CurrentCursor() {
  static HCURSOR current = kArrowCursor;
  return current;
}

} // namespace

namespace internal {
const ICONTEMPLATE *IconTemplate(HICON icon) {
  auto it = Icons().icons.find(icon);
  return it == Icons().icons.end() ? nullptr : it->second;
}
} // namespace internal

HICON LoadIcon(HINSTANCE inst, LPCSTR name) {
  HRSRC res = FindResource(inst, name, RT_ICON);
  if (res == 0)
    return 0;
  HGLOBAL mem = LoadResource(inst, res);
  auto icon = static_cast<const ICONTEMPLATE *>(LockResource(mem));
  // The table keeps the template's address after this release, so the template must stay in place
  // as long as its handle is in use.
  if (mem != 0) {
    GlobalUnlock(mem);
    FreeResource(mem);
  }
  if (icon == nullptr || icon->xpm == nullptr) {
    internal::Fail("LoadIcon", "the icon resource is empty");
    return 0;
  }
  IconTable &t = Icons();
  if (auto it = t.byTemplate.find(icon); it != t.byTemplate.end())
    return it->second;
  HICON handle = t.next++;
  t.icons[handle] = icon;
  t.byTemplate[icon] = handle;
  return handle;
}

HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name) {
  if (inst == 0 && name == IDC_ARROW)
    return kArrowCursor;
  if (inst == 0 && name == IDC_WAIT)
    return kWaitCursor;
  internal::Fail("LoadCursor", "only the system's arrow and wait cursors exist");
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = CurrentCursor();
  if (cursor != 0 && cursor != kArrowCursor && cursor != kWaitCursor) {
    internal::Fail("SetCursor", "not a cursor");
    return previous;
  }
  // A null cursor means the arrow, so the stored cursor is never 0.
  if (cursor == 0)
    cursor = kArrowCursor;
  if (cursor != previous && internal::EnsureApplication())
    qt::SetNativeCursor(cursor == kWaitCursor ? qt::CursorShape::Wait : qt::CursorShape::Arrow);
  // Recorded even when the application could not be started to show it.
  CurrentCursor() = cursor;
  return previous;
}

} // namespace win
