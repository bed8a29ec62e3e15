// The USER module's internals, shared by its parts (windows and the queue,
// dialog boxes and controls, message boxes, the clipboard). Not part of the
// API: the program never includes this file, and neither does the back end,
// which sees the module through its backend_*.h headers only.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/backend_input.h"
#include "platform/user/backend_loop.h"
#include "platform/user/backend_window.h"

namespace win::internal {

// Top-level windows, in creation order.
std::vector<HWND> TopLevelWindows();
// Focus is the API's SetFocus/GetFocus: SetFocus gives the widget Qt's focus
// (activating its top-level window), GetFocus maps Qt's focus widget back.
// Both post WM_KILLFOCUS/WM_SETFOCUS, as Qt's own focus changes do.

// Built-in window classes ("BUTTON", "EDIT", "STATIC", "LISTBOX", the dialog
// class). They belong to no instance and are found by a case-insensitive
// name. The factory makes the Qt widget of a child window of the class (see
// WidgetFactory). CreateWindow calls the factory before it sends WM_CREATE.
struct BuiltinClass {
  std::string name;
  WNDPROC_T proc = nullptr;
  WidgetFactory factory;
  UINT style = 0;        // CS_DBLCLKS and the like
  HBRUSH background = 0; // as WNDCLASS::hbrBackground (a COLOR_* + 1 value or a brush)
};
// The dialog manager registers its classes before it first creates a control.
// Registering a name again replaces the earlier class.
bool RegisterBuiltinClass(const BuiltinClass &cls);

// The queue. PostMessage (public) posts to a window; hwnd 0 posts a message
// that GetMessage hands out with hwnd 0. Input from the back end comes
// through PostInputMessage.
//
// The character a key message's lParam carries (see KeyLParam).
char32_t TypedCharacter(LPARAM keyLParam);
// A key as the keyboard gives it: WM_KEYDOWN (WM_SYSKEYDOWN with Alt), then
// WM_KEYUP, posted to hwnd with the modifiers held.
void PostKeyStroke(HWND hwnd, UINT virtualKey, char32_t typed, unsigned modifiers);

// True once PostQuitMessage was called: the quit stays pending, so every
// modal loop ends and the outermost GetMessage returns 0.
bool QuitPending();

} // namespace win::internal
