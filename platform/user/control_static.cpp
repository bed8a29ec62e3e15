// The STATIC class: a line of text.
#include "platform/user/backend_controls.h"
#include "platform/user/control_text.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {

QWidget *MakeStaticWidget(HWND, const CREATESTRUCT &cs, QWidget *parent) {
  return qt::CreateStaticWidget(cs.lpszName ? cs.lpszName : "", parent);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return 0;
  switch (message) {
  case WM_SETTEXT:
    rec->text = std::string(TextIn(lParam));
    qt::SetStaticText(rec->widget, rec->text);
    return TRUE;
  case WM_GETTEXT:
    return CopyTextOut(rec->text, wParam, lParam);
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(rec->text.size());
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace win::internal
