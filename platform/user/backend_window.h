// The USER module's windows as its back end sees them. The module owns this
// interface: it keeps a record of each window and calls the functions of
// namespace qt, which the back end (platform/qt) implements, to make, show
// and place the widget behind a window and to draw into its backing image.
//
// A window has a Qt widget behind it: a top-level window has a frame (with
// the menu bar, if any) around a client surface that shows the window's
// backing image; a child window of a built-in control class has the widget
// its class's factory makes; any other child has a client surface of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

class QWidget;

namespace win::internal {

// One window. Fields are read freely inside the module; change the state
// through the API (SetWindowText, EnableWindow, ShowWindow, ...) so that the
// widget follows.
struct WindowRecord {
  HWND hwnd = 0;
  std::string className;
  WNDPROC_T proc = nullptr; // the class's window procedure
  HINSTANCE instance = 0;
  HWND parent = 0;            // the parent of a child, the owner of a popup (or 0)
  std::vector<HWND> children; // WS_CHILD windows, in creation order
  UINT id = 0;                // a child's control id (the HMENU argument of CreateWindow)
  DWORD style = 0;
  std::string text;
  bool enabled = true;   // as EnableWindow left it
  int modalDisables = 0; // owners of modal boxes that are up (see ModalOwner)
  bool visible = false;
  HMENU menu = 0;
  QWidget *widget = nullptr; // the frame of a top-level window, or the control's widget
  QWidget *client = nullptr; // the surface that holds the backing image and the children
  // State of the window's class (a dialog's procedure and result), released
  // with the record.
  std::shared_ptr<void> extra;

  // Kept by the module itself.
  UINT classStyle = 0;      // CS_* bits of the class
  HBRUSH background = 0;    // the class background brush
  HICON icon = 0;           // the class icon
  bool fromFactory = false; // the widget came from a built-in class's factory
  bool destroying = false;  // DestroyWindow is under way
  bool hasUpdate = false;   // the update region, kept as its bounding rectangle
  bool eraseUpdate = false;
  RECT update = {};
  RECT paintRect = {}; // what the current BeginPaint took
  unsigned paints = 0; // BeginPaint calls so far
};

// nullptr for 0, a stale or a bogus handle.
WindowRecord *LookupWindow(HWND hwnd);
// The window behind a widget or one of its descendants (stopping at a
// top-level widget that is not a window of ours), or 0. The back end keeps
// the widgets, so it answers.
HWND WindowOfWidget(const QWidget *widget);

// Makes the Qt widget of a child window of a built-in control class,
// parented to `parent` (the parent window's client surface); the layer owns
// the widget from then on and deletes it when the window is destroyed. A null
// factory gives an ordinary client surface.
using WidgetFactory = std::function<QWidget *(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent)>;

} // namespace win::internal

namespace win::qt {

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

// Icons, cursors, sound.
bool SetNativeIcon(const internal::WindowRecord &rec, const char *const *xpm);
enum class CursorShape { Arrow, Wait };
void SetNativeCursor(CursorShape shape);
void NativeBeep();

} // namespace win::qt
