// The dialog manager's internals, shared by its parts: the dialog boxes, their
// keyboard handling, the built-in control classes and the test seam.
#pragma once

#include <functional>

#include "platform/types.h"

namespace win::internal {

// The kind of a control window, from its class and style.
enum class ControlKind {
  None,
  PushButton,
  DefPushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  OwnerDraw,
  Edit,
  ListBox,
  Static,
};
ControlKind KindOfControl(HWND hwnd);
bool IsPushButton(ControlKind kind);
bool IsClickable(ControlKind kind); // push buttons, check boxes, radio buttons

// Registers BUTTON, EDIT, STATIC and LISTBOX, once.
void RegisterControlClasses();

// WM_COMMAND to the control's parent: wParam the id, lParam the control and
// the code. A change made while the layer handles a message (a key, an
// EM_/LB_ message) is sent; one that came from the mouse inside Qt's event
// processing is posted, so the dialog procedure runs from our loop.
void NotifyParent(HWND control, WORD code);
// True while a key message is being delivered to a control's widget.
bool DeliveringKey();
class KeyDelivery {
public:
  KeyDelivery();
  ~KeyDelivery();
  KeyDelivery(const KeyDelivery &) = delete;
  KeyDelivery &operator=(const KeyDelivery &) = delete;
};

// Dialog boxes.
bool IsDialog(HWND hwnd);
// The innermost dialog box that is up, or 0.
HWND ActiveDialog();
// The dialog keyboard: Tab, Shift+Tab, arrows in a radio group, Enter, Esc,
// Space on a button. True when it consumed the message.
bool DialogKeyFilter(HWND dlg, const MSG &msg);
// Gives a control the focus as the dialog keyboard does: an edit that gets it
// selects its whole text, so typing replaces it.
void SetDialogFocus(HWND control);
// The first tab stop of the dialog in template order, or 0.
HWND FirstTabStop(HWND dlg);

// Takes and handles every message pending, as the innermost dialog's loop
// would (with its keyboard handling). Does not wait.
void DrainDialogQueue();

// The test seam: the script waiting for the next dialog (empty if none).
std::function<void(HWND)> TakeDialogScript();

} // namespace win::internal
