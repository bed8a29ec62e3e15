// The table of windows: records by handle, and the class table behind
// CreateWindow. Private to the USER module.
#pragma once

#include <string>

#include "platform/user/window_internal.h"

namespace win::internal {

// A new record with a fresh handle (0 when the table is full).
WindowRecord *AddWindow();
void RemoveWindow(HWND hwnd);
// Every window, in creation order.
std::vector<HWND> AllWindows();
// True when hwnd is ancestor itself or one of its descendants.
bool IsSameOrDescendant(HWND hwnd, HWND ancestor);

// A class as CreateWindow needs it: an instance's class or a built-in one.
struct ClassInfo {
  WNDPROC_T proc = nullptr;
  UINT style = 0;
  HBRUSH background = 0;
  HICON icon = 0;
  LPCSTR menuName = nullptr; // a name or a number, as the class was registered
  WidgetFactory factory;
};
bool FindClass(HINSTANCE inst, LPCSTR name, ClassInfo *out);

} // namespace win::internal
