// The USER module's internals, shared by its parts (windows and the queue,
// dialog boxes and controls, message boxes, the clipboard). Not part of the
// API: the program never includes this file.
//
// Windows live in one handle table. A window has a Qt widget behind it: a
// top-level window has a frame (with the menu bar, if any) around a client
// surface that shows the window's backing image; a child window of a built-in
// control class has the widget its class's factory makes; any other child has
// a client surface of its own.
//
// Input: one event filter turns Qt's key events on a window's widgets into
// WM_KEYDOWN/WM_SYSKEYDOWN/WM_KEYUP posted to that window, and mouse events on
// a client surface into button messages. Qt does a control's own mouse work
// (clicking a button, picking a list entry); keys to a control come back to
// its widget through DefWindowProc, so a dialog's keyboard handling (in the
// modal loop's filter) sees every key before the control does.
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
// top-level widget that is not a window of ours), or 0.
HWND WindowOfWidget(const QWidget *widget);
// Top-level windows, in creation order.
std::vector<HWND> TopLevelWindows();
// Focus is the API's SetFocus/GetFocus: SetFocus gives the widget Qt's focus
// (activating its top-level window), GetFocus maps Qt's focus widget back.
// Both post WM_KILLFOCUS/WM_SETFOCUS, as Qt's own focus changes do.

// True when the window and all its parents are enabled and no modal box has
// disabled it.
bool WindowTakesInput(HWND hwnd);
// True when a modal box that is up disables the window's top-level window:
// keys typed into it were meant for the box, which came up after them.
bool WaitsOnModal(HWND hwnd);

// Built-in window classes ("BUTTON", "EDIT", "STATIC", "LISTBOX", the dialog
// class). They belong to no instance and are found by a case-insensitive
// name. The factory makes the Qt widget of a child window of the class,
// parented to `parent` (the parent window's client surface); the layer owns
// the widget from then on and deletes it when the window is destroyed. A null
// factory gives an ordinary client surface. CreateWindow calls the factory
// before it sends WM_CREATE.
using WidgetFactory = std::function<QWidget *(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent)>;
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
// that GetMessage hands out with hwnd 0. Input messages carry the modifier
// keys held when they were made: GetKeyState answers from the input message
// most recently taken from the queue, as the platform does.
enum KeyModifier : unsigned { MOD_NONE = 0, MOD_SHIFT = 1, MOD_CONTROL = 2, MOD_ALT = 4 };
bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers);

// Key messages. lParam holds a repeat count of 1 in its low word, bit 31 for
// a release, and in bits 32 to 52 the character the key types (0 for none),
// from which TranslateMessage makes WM_CHAR. WM_CHAR's wParam is that
// character's Unicode code point.
LPARAM KeyLParam(char32_t typed, bool release);
char32_t TypedCharacter(LPARAM keyLParam);
// A key as the keyboard gives it: WM_KEYDOWN (WM_SYSKEYDOWN with Alt), then
// WM_KEYUP, posted to hwnd with the modifiers held.
void PostKeyStroke(HWND hwnd, UINT virtualKey, char32_t typed, unsigned modifiers);

// True once PostQuitMessage was called: the quit stays pending, so every
// modal loop ends and the outermost GetMessage returns 0.
bool QuitPending();

// A termination signal is a Close: WM_CLOSE to every window of the program
// that has no owner (not the layer's dialogs and boxes), even while a modal
// box has disabled it; a quit when there is no such window.
void PostCloseForSignal();

// The nested modal loop of dialog boxes, message boxes and back-end dialogs.
// Takes messages as GetMessage does and dispatches them (after
// TranslateMessage) until done() is true, or a quit is pending. filter sees
// each message first; returning true consumes it (dialog keyboard handling).
// Returns false when a pending quit ended the loop.
bool RunModalLoop(const std::function<bool()> &done,
                  const std::function<bool(const MSG &)> &filter = {});

// Disables the owner of a modal box for as long as the object lives. Nests:
// a window disabled by two boxes is enabled again by the last one to go. On
// release the owner gets the focus back. Owner 0 is allowed and does nothing.
class ModalOwner {
public:
  explicit ModalOwner(HWND owner);
  ~ModalOwner();
  ModalOwner(const ModalOwner &) = delete;
  ModalOwner &operator=(const ModalOwner &) = delete;

private:
  HWND owner_;
};

// Gives a control's widget a key message back (DefWindowProc does this for
// windows whose widget comes from a factory), so that Qt does the control's
// own work: typing, moving in a list, pressing a button with Space.
void DeliverKeyToWidget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the QApplication on first use (the first window, box, beep or
// cursor). False when there is no display to run on.
bool EnsureApplication();
// Before that first use: run Qt on its offscreen platform, needing no
// display. False once the application object exists.
bool RunWithoutDisplay();
bool RunsWithoutDisplay();

} // namespace win::internal
