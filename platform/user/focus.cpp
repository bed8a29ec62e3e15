// The keyboard focus: Qt's focus widget, seen as a window of ours.
#include "platform/internal/errors.h"
#include "platform/user/backend_window.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {

HWND SetFocus(HWND hwnd) {
  HWND previous = GetFocus();
  if (hwnd == 0)
    return previous;
  const internal::WindowRecord *rec = internal::LookupWindow(hwnd);
  if (rec == nullptr) {
    internal::Fail("SetFocus", "not a window");
    return 0;
  }
  qt::SetNativeFocus(*rec);
  return previous;
}

HWND GetFocus() {
  return qt::NativeFocus();
}

} // namespace win
