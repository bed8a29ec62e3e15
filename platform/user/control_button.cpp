// The BUTTON class: push buttons, check boxes and radio buttons (the program
// checks them; a click only notifies), group boxes and owner-drawn buttons,
// which their dialog draws through WM_DRAWITEM on a device context of ours.
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"
#include "platform/internal/surface_dc.h"
#include "platform/user/backend_controls.h"
#include "platform/user/control_text.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {
namespace {

// Answers the messages of button controls and keeps the Qt widget behind each in step.
// MakeButtonWidget wires the widget's callbacks: a click goes to NotifyParent, and an owner-drawn
// button's painting goes through DrawOwnerDrawn to the parent. ButtonProc keeps this state in the
// record's extra and answers queries from the record, so the widget is written to but not asked.
struct ButtonState {
  int check = 0;
  bool pushed = false;
};

// Null until ButtonProc has handled a first message for the window.
ButtonState *StateOf(WindowRecord *rec) {
  return static_cast<ButtonState *>(rec->extra.get());
}

// Asks the owner to draw the whole button into the control's image.
void DrawOwnerDrawn(HWND hwnd, BYTE *pixels, int width, int height, int stride, double ratio) {
  // The paint callback holds only the handle, so the record is looked up afresh and may be gone.
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr || rec->parent == 0)
    return;
  HDC hdc = CreateSurfaceDC(pixels, width, height, stride, ratio);
  if (hdc == 0) {
    Fail("WM_DRAWITEM", "no device context for the control's image");
    return;
  }
  ButtonState *state = StateOf(rec);
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_BUTTON;
  item.CtlID = rec->id;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state && state->pushed ? ODS_SELECTED : 0;
  item.hwndItem = hwnd;
  item.hDC = hdc;
  // The owner draws in logical pixels, whatever the image's ratio.
  item.rcItem = {0, 0, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
  // The call must be synchronous: item lives on this stack and the device context is deleted next.
  // The owner's handler can run any code, so rec is not used after it.
  SendMessage(rec->parent, WM_DRAWITEM, rec->id, reinterpret_cast<LPARAM>(&item));
  DeleteSurfaceDC(hdc);
}

LRESULT SetState(WindowRecord *rec, bool pushed) {
  ButtonState *state = StateOf(rec);
  if (state == nullptr || state->pushed == pushed)
    return 0;
  // Stored before the redraw, because DrawOwnerDrawn reads it to choose ODS_SELECTED.
  state->pushed = pushed;
  if (KindOfControl(rec->hwnd) == ControlKind::OwnerDraw)
    qt::RedrawOwnerDraw(rec->widget);
  else
    qt::SetButtonPushed(rec->widget, pushed);
  return 0;
}

LRESULT SetCheck(WindowRecord *rec, WPARAM check) {
  ControlKind kind = KindOfControl(rec->hwnd);
  if (kind != ControlKind::CheckBox && kind != ControlKind::RadioButton)
    return 0;
  // Any nonzero value counts as checked: a wParam of 2 is stored as 1.
  StateOf(rec)->check = check ? 1 : 0;
  qt::SetButtonCheck(rec->widget, StateOf(rec)->check);
  return 0;
}

} // namespace

QWidget *MakeButtonWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
  qt::ControlEvents events;
  events.clicked = [hwnd] { NotifyParent(hwnd, 0); };
  QWidget *widget = qt::CreateButtonWidget(static_cast<DWORD>(cs.style),
                                           cs.lpszName ? cs.lpszName : "", parent, events);
  // The low four bits hold the button type as a number, not as separate flags, so they are
  // compared as a whole.
  if ((cs.style & 0xF) == BS_OWNERDRAW)
    qt::SetOwnerDraw(widget, [hwnd](BYTE *pixels, int width, int height, int stride, double ratio) {
      DrawOwnerDrawn(hwnd, pixels, width, height, stride, ratio);
    });
  return widget;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return 0;
  // Made on whichever message comes first, so the cases below can use StateOf without a null
  // check.
  if (!rec->extra)
    rec->extra = std::make_shared<ButtonState>();
  switch (message) {
  case BM_SETCHECK:
    return SetCheck(rec, wParam);
  case BM_GETCHECK:
    return StateOf(rec)->check;
  case BM_SETSTATE:
    return SetState(rec, wParam != 0);
  case BM_GETSTATE:
    // The check is the low bit and pushed adds 4: a checked button held down gives 5, an unchecked
    // one 4.
    return (StateOf(rec)->pushed ? 4 : 0) | StateOf(rec)->check;
  case WM_SETTEXT:
    rec->text = std::string(TextIn(lParam));
    qt::SetButtonText(rec->widget, rec->text);
    return TRUE;
  case WM_GETTEXT:
    return CopyTextOut(rec->text, wParam, lParam);
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(rec->text.size());
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_CHAR: {
    // Stays alive until DefWindowProc has returned; the braces limit it to these key messages.
    KeyDelivery delivery;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace win::internal
