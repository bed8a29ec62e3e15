// The EDIT class: one line of text. Qt does the typing; every change, typed
// or set, tells the dialog with EN_CHANGE. The limit holds for typed input.
#include "platform/user/backend_controls.h"
#include "platform/user/control_text.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {

QWidget *MakeEditWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
  qt::ControlEvents events;
  events.changed = [hwnd] {
    if (WindowRecord *rec = LookupWindow(hwnd); rec && rec->widget)
      rec->text = qt::EditText(rec->widget);
    NotifyParent(hwnd, static_cast<WORD>(EN_CHANGE));
  };
  return qt::CreateEditWidget(static_cast<DWORD>(cs.style), cs.lpszName ? cs.lpszName : "", parent,
                              events);
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return 0;
  switch (message) {
  case WM_SETTEXT:
    qt::SetEditText(rec->widget, TextIn(lParam));
    return TRUE;
  case WM_GETTEXT:
    return CopyTextOut(qt::EditText(rec->widget), wParam, lParam);
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(qt::EditText(rec->widget).size());
  case EM_LIMITTEXT:
    qt::SetEditLimit(rec->widget, static_cast<int>(wParam));
    return 0;
  case EM_SETSEL:
    qt::SetEditSelection(rec->widget, static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
  case WM_CLEAR:
    qt::DeleteEditSelection(rec->widget);
    return 0;
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_CHAR: {
    KeyDelivery delivery;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace win::internal
