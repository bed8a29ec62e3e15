// The Qt back end of the USER module: the only part of the module that knows
// Qt. The module's windows, queue and boxes call these functions; the back
// end hands Qt's events back through the API (PostMessage, InvalidateRect)
// and the module's internals (PostInputMessage).
#pragma once

#include <string_view>

#include "platform/user/window_internal.h"

namespace win::qt {

// Runs Qt's event processing once: waiting for an event when wait is true.
void PumpEvents(bool wait);
// From now on SIGTERM, SIGINT and SIGHUP reach the queue as a Close
// (internal::PostCloseForSignal): through a socket notifier once the
// application object is there, else when TakeTerminationSignals is called.
// Without restartCalls, a signal also interrupts a blocking read.
void WatchTerminationSignals(bool restartCalls);
void TakeTerminationSignals();
// The screen's available area (without panels), and its whole size.
RECT AvailableScreenArea();
SIZE ScreenSize();

// Windows. CreateNativeWindow makes the widget of a new record (factory for a
// child of a built-in control class, else a frame or a surface) and sets its
// geometry; DestroyNativeWindow deletes it.
bool CreateNativeWindow(internal::WindowRecord &rec, const internal::WidgetFactory &factory,
                        const CREATESTRUCT &cs);
void DestroyNativeWindow(internal::WindowRecord &rec);
void ShowNativeWindow(const internal::WindowRecord &rec, bool show);
void SetNativeTitle(const internal::WindowRecord &rec);
void SetNativeEnabled(const internal::WindowRecord &rec, bool enabled);
void MoveNativeWindow(const internal::WindowRecord &rec, int x, int y, int width, int height);
RECT NativeClientRect(const internal::WindowRecord &rec);
RECT NativeWindowRect(const internal::WindowRecord &rec);
// Gives the window itself the focus.
void SetNativeFocus(const internal::WindowRecord &rec);
// Activates a top-level window, with the focus where it last was in it.
void ActivateNativeWindow(const internal::WindowRecord &rec);
HWND NativeFocus();
// The window that has the focus inside rec's top-level window, or will have
// it once that window is active; 0 for none.
HWND FocusInWindow(const internal::WindowRecord &rec);

// The backing image of a window's client surface, at the window's device
// pixel ratio: width and height count the image's pixels, ratio of them make
// one logical pixel.
struct Surface {
  BYTE *pixels;
  int width;
  int height;
  int stride;
  double ratio;
};
bool NativeSurface(const internal::WindowRecord &rec, Surface *out);
// rect is in logical pixels, as the client rectangle is.
void FillNativeSurface(const internal::WindowRecord &rec, const RECT &rect, COLORREF color);
// Shows what was drawn into the image.
void PresentNativeSurface(const internal::WindowRecord &rec, const RECT &rect);

// Menus: a window's menu bar, built from its HMENU; refreshed from the menu
// records after any change.
void SetNativeMenu(const internal::WindowRecord &rec);
void RefreshNativeMenus();

// Icons, cursors, sound.
bool SetNativeIcon(const internal::WindowRecord &rec, const char *const *xpm);
enum class CursorShape { Arrow, Wait };
void SetNativeCursor(CursorShape shape);
void NativeBeep();

// A message box's contents on the box window's surface: the icon of the
// style, the text (CR LF as line breaks) and the buttons, each posting
// WM_COMMAND with its id to the box when clicked. Sizes and centres the box.
bool BuildMessageBox(const internal::WindowRecord &box, std::string_view text, UINT style);
// The id of the box's button that has the focus (0 for none), and moving the
// focus among the buttons.
int FocusedBoxButton(const internal::WindowRecord &box);
void MoveBoxFocus(const internal::WindowRecord &box, int step);

} // namespace win::qt
