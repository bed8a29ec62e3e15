// The built-in control classes, what kind each control is, and how controls
// notify their dialog.
#include <strings.h>

#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget *MakeButtonWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent);
QWidget *MakeEditWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent);
QWidget *MakeListBoxWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent);
QWidget *MakeStaticWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent);

namespace {

int keyDeliveries = 0;

constexpr DWORD BUTTON_KIND = 0xF;

} // namespace

void RegisterControlClasses() {
  static const bool registered = [] {
    constexpr HBRUSH window = COLOR_WINDOW + 1;
    RegisterBuiltinClass({"BUTTON", ButtonProc, MakeButtonWidget, 0, window});
    RegisterBuiltinClass({"EDIT", EditProc, MakeEditWidget, 0, window});
    RegisterBuiltinClass({"LISTBOX", ListBoxProc, MakeListBoxWidget, CS_DBLCLKS, window});
    RegisterBuiltinClass({"STATIC", StaticProc, MakeStaticWidget, 0, window});
    return true;
  }();
  (void)registered;
}

ControlKind KindOfControl(HWND hwnd) {
  const WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return ControlKind::None;
  const char *name = rec->className.c_str();
  if (strcasecmp(name, "EDIT") == 0)
    return ControlKind::Edit;
  if (strcasecmp(name, "LISTBOX") == 0)
    return ControlKind::ListBox;
  if (strcasecmp(name, "STATIC") == 0)
    return ControlKind::Static;
  if (strcasecmp(name, "BUTTON") != 0)
    return ControlKind::None;
  switch (rec->style & BUTTON_KIND) {
  case BS_DEFPUSHBUTTON:
    return ControlKind::DefPushButton;
  case BS_CHECKBOX:
    return ControlKind::CheckBox;
  case BS_RADIOBUTTON:
    return ControlKind::RadioButton;
  case BS_GROUPBOX:
    return ControlKind::GroupBox;
  case BS_OWNERDRAW:
    return ControlKind::OwnerDraw;
  default:
    return ControlKind::PushButton;
  }
}

bool IsPushButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton;
}

bool IsClickable(ControlKind kind) {
  return IsPushButton(kind) || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

void NotifyParent(HWND control, WORD code) {
  const WindowRecord *rec = LookupWindow(control);
  if (rec == nullptr || rec->parent == 0)
    return;
  LPARAM lParam = MAKELPARAM(static_cast<WORD>(control), code);
  if (DeliveringKey() || code == EN_CHANGE)
    SendMessage(rec->parent, WM_COMMAND, rec->id, lParam);
  else
    PostMessage(rec->parent, WM_COMMAND, rec->id, lParam);
}

bool DeliveringKey() {
  return keyDeliveries > 0;
}

KeyDelivery::KeyDelivery() {
  keyDeliveries++;
}

KeyDelivery::~KeyDelivery() {
  keyDeliveries--;
}

} // namespace win::internal
