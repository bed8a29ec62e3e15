// The dialog keyboard: Tab and Shift+Tab over the tab stops in template
// order, arrow keys within a radio group, Enter as the default push button,
// Esc as Cancel, Space on a focused button.
#include <vector>

#include "platform/user/backend_window.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/queue_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {
namespace {

const std::vector<HWND> &Controls(HWND dlg) {
  static const std::vector<HWND> none;
  const WindowRecord *rec = LookupWindow(dlg);
  return rec ? rec->children : none;
}

DWORD StyleOf(HWND hwnd) {
  const WindowRecord *rec = LookupWindow(hwnd);
  return rec ? rec->style : 0;
}

bool CanFocus(HWND hwnd) {
  const WindowRecord *rec = LookupWindow(hwnd);
  return rec && rec->visible && WindowTakesInput(hwnd);
}

bool IsTabStop(HWND hwnd) {
  return (StyleOf(hwnd) & WS_TABSTOP) && CanFocus(hwnd);
}

bool Contains(HWND dlg, HWND hwnd) {
  for (HWND w = hwnd; w != 0; w = GetParent(w))
    if (w == dlg)
      return true;
  return false;
}

// The dialog's control that holds the focus (0 when the focus is elsewhere).
HWND FocusIn(HWND dlg) {
  HWND focus = GetFocus();
  while (focus != 0 && GetParent(focus) != dlg)
    focus = focus == dlg ? 0 : GetParent(focus);
  return focus;
}

int IndexOf(const std::vector<HWND> &controls, HWND hwnd) {
  for (std::size_t i = 0; i < controls.size(); i++)
    if (controls[i] == hwnd)
      return static_cast<int>(i);
  return -1;
}

void MoveTab(HWND dlg, HWND focus, bool backwards) {
  const std::vector<HWND> &controls = Controls(dlg);
  int n = static_cast<int>(controls.size());
  int at = IndexOf(controls, focus);
  if (at < 0)
    at = backwards ? 0 : n - 1;
  for (int k = 1; k <= n; k++) {
    int i = ((at + (backwards ? -k : k)) % n + n) % n;
    if (IsTabStop(controls[i])) {
      SetDialogFocus(controls[i]);
      return;
    }
  }
}

// A radio group: the run of radio buttons around the focused one, ended by a
// control of another kind or by one that starts a group or is a tab stop.
void MoveInRadioGroup(HWND dlg, HWND focus, bool backwards) {
  const std::vector<HWND> &controls = Controls(dlg);
  int at = IndexOf(controls, focus);
  auto radio = [&](int i) { return KindOfControl(controls[i]) == ControlKind::RadioButton; };
  auto starts = [&](int i) { return (StyleOf(controls[i]) & (WS_GROUP | WS_TABSTOP)) != 0; };
  int first = at;
  while (first > 0 && !starts(first) && radio(first - 1))
    first--;
  int last = at;
  while (last + 1 < static_cast<int>(controls.size()) && radio(last + 1) && !starts(last + 1))
    last++;
  int size = last - first + 1;
  for (int k = 1; k < size; k++) {
    int i = first + ((at - first + (backwards ? -k : k)) % size + size) % size;
    if (CanFocus(controls[i])) {
      SetDialogFocus(controls[i]);
      SendMessage(dlg, WM_COMMAND, LookupWindow(controls[i])->id,
                  MAKELPARAM(static_cast<WORD>(controls[i]), 0));
      return;
    }
  }
}

void Click(HWND dlg, HWND button) {
  const WindowRecord *rec = LookupWindow(button);
  if (rec && WindowTakesInput(button))
    SendMessage(dlg, WM_COMMAND, rec->id, MAKELPARAM(static_cast<WORD>(button), 0));
}

// The focused push button, else the default push button, else IDOK.
void PressDefault(HWND dlg, HWND focus) {
  if (IsPushButton(KindOfControl(focus)))
    return Click(dlg, focus);
  for (HWND control : Controls(dlg))
    if (KindOfControl(control) == ControlKind::DefPushButton)
      return Click(dlg, control);
  SendMessage(dlg, WM_COMMAND, IDOK, 0);
}

void PressCancel(HWND dlg) {
  HWND cancel = GetDlgItem(dlg, IDCANCEL);
  if (cancel != 0 && !WindowTakesInput(cancel))
    return;
  SendMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(static_cast<WORD>(cancel), 0));
}

bool KeyDown(HWND dlg, UINT key) {
  HWND focus = FocusIn(dlg);
  bool shift = GetKeyState(VK_SHIFT) < 0;
  ControlKind kind = KindOfControl(focus);
  switch (key) {
  case VK_TAB:
    MoveTab(dlg, focus, shift);
    return true;
  case VK_RETURN:
    PressDefault(dlg, focus);
    return true;
  case VK_ESCAPE:
    PressCancel(dlg);
    return true;
  case VK_SPACE:
    if (!IsClickable(kind))
      return false;
    Click(dlg, focus);
    return true;
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
    if (kind != ControlKind::RadioButton)
      return false;
    MoveInRadioGroup(dlg, focus, key == VK_LEFT || key == VK_UP);
    return true;
  default:
    return false;
  }
}

bool DialogKey(UINT key) {
  return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

} // namespace

HWND FirstTabStop(HWND dlg) {
  for (HWND control : Controls(dlg))
    if (IsTabStop(control))
      return control;
  return 0;
}

void SetDialogFocus(HWND control) {
  SetFocus(control);
  if (KindOfControl(control) == ControlKind::Edit)
    SendMessage(control, EM_SETSEL, 0, -1);
}

namespace {

// A key for a window that the dialog disables was typed before the dialog
// had the keyboard (while it was made and its list filled): the dialog's
// focused control gets it, in its turn, as if it had been typed there.
bool TakeOwnersKey(HWND dlg, const MSG &msg) {
  if (!IsKeyMessage(msg.message) || !WaitsOnModal(msg.hwnd))
    return false;
  // The dialog may not be the active window yet: its focus is the control
  // that will have the keyboard once it is.
  const WindowRecord *rec = LookupWindow(dlg);
  HWND focus = rec != nullptr ? qt::FocusInWindow(*rec) : 0;
  MSG moved = msg;
  moved.hwnd = focus != 0 && Contains(dlg, focus) ? focus : dlg;
  if (!DialogKeyFilter(dlg, moved)) {
    TranslateMessage(&moved);
    DispatchMessage(&moved);
  }
  return true;
}

} // namespace

bool DialogKeyFilter(HWND dlg, const MSG &msg) {
  if (!Contains(dlg, msg.hwnd))
    return TakeOwnersKey(dlg, msg);
  switch (msg.message) {
  case WM_KEYDOWN:
    return KeyDown(dlg, static_cast<UINT>(msg.wParam));
  case WM_KEYUP:
    return DialogKey(static_cast<UINT>(msg.wParam)) ||
           (msg.wParam == VK_SPACE && IsClickable(KindOfControl(FocusIn(dlg))));
  case WM_CHAR:
    return msg.wParam == '\t' || msg.wParam == '\r' || msg.wParam == 0x1B;
  default:
    return false;
  }
}

} // namespace win::internal
