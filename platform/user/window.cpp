// Windows: creation and destruction, visibility, text, enabling, geometry.
#include <algorithm>

#include "platform/internal/errors.h"
#include "platform/user/backend_menu.h"
#include "platform/user/backend_window.h"
#include "platform/user/icon_table.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

using internal::LookupWindow;
using internal::WindowRecord;

// A new top-level window without a size of its own is page-shaped and
// takes three quarters of the screen's height, centred.
RECT DefaultPlacement() {
  RECT area = qt::AvailableScreenArea();
  int areaWidth = area.right - area.left;
  int areaHeight = area.bottom - area.top;
  int height = areaHeight * 3 / 4;
  // For a 1920 by 1080 area at 0, 0 the height is 810 and the width 810 * 17 / 22 = 625, which
  // puts the window at x 647, y 135. The second bound matters in a narrow area: 600 by 1080 gives
  // a width of 540, not 625.
  int width = std::min(height * 17 / 22, areaWidth * 9 / 10);
  int x = area.left + (areaWidth - width) / 2;
  int y = area.top + (areaHeight - height) / 2;
  return {x, y, x + width, y + height};
}

// CW_USEDEFAULT is looked for only in x and cx: x decides for y as well, and cx for cy. A child
// gets zeros in their place.
void Place(CREATESTRUCT &cs) {
  bool child = (cs.style & WS_CHILD) != 0;
  if (child) {
    if (cs.x == CW_USEDEFAULT)
      cs.x = cs.y = 0;
    if (cs.cx == CW_USEDEFAULT)
      cs.cx = cs.cy = 0;
    return;
  }
  RECT def = DefaultPlacement();
  if (cs.cx == CW_USEDEFAULT) {
    cs.cx = def.right - def.left;
    cs.cy = def.bottom - def.top;
  }
  // The size is settled before this because centring needs it: a window 400 wide in a 1920 wide
  // area at 0 gets x 760.
  if (cs.x == CW_USEDEFAULT) {
    RECT area = qt::AvailableScreenArea();
    cs.x = area.left + (area.right - area.left - cs.cx) / 2;
    cs.y = area.top + (area.bottom - area.top - cs.cy) / 2;
  }
}

void DetachFromParent(const WindowRecord &rec) {
  WindowRecord *parent = LookupWindow(rec.parent);
  if (parent == nullptr)
    return;
  auto &kids = parent->children;
  kids.erase(std::remove(kids.begin(), kids.end(), rec.hwnd), kids.end());
}

// The two marks are kept apart so that a modal box going away does not undo an EnableWindow call
// made while it was up.
bool EffectivelyEnabled(const WindowRecord &rec) {
  return rec.enabled && rec.modalDisables == 0;
}

} // namespace

// The arguments are checked before AddWindow, so a bad call leaves no record behind. After that, a
// native failure removes the record directly, and a refused WM_CREATE goes through DestroyWindow.
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  internal::ClassInfo cls;
  if (!internal::FindClass(inst, className, &cls)) {
    internal::Fail("CreateWindow", "no such window class");
    return 0;
  }
  bool child = (style & WS_CHILD) != 0;
  if (parent != 0 && LookupWindow(parent) == nullptr) {
    internal::Fail("CreateWindow", "the parent is not a window");
    return 0;
  }
  if (child && parent == 0) {
    internal::Fail("CreateWindow", "a child window needs a parent");
    return 0;
  }
  if (!internal::EnsureApplication())
    return 0;

  WindowRecord *rec = internal::AddWindow();
  if (rec == nullptr)
    return 0;
  HWND hwnd = rec->hwnd;
  rec->className = IS_INTRESOURCE(className) ? "" : className;
  rec->proc = cls.proc;
  rec->instance = inst;
  rec->parent = parent;
  // WS_VISIBLE is held back because the record starts hidden. ShowWindow at the end sets the bit
  // and the visible flag together.
  rec->style = style & ~WS_VISIBLE;
  rec->text = title != nullptr ? title : "";
  rec->enabled = (style & WS_DISABLED) == 0;
  rec->classStyle = cls.style;
  rec->background = cls.background;
  rec->icon = cls.icon;
  // For a child the menu argument is its control id. For other windows it is a menu, and it wins
  // over the class's own.
  if (child)
    rec->id = menu;
  else if (menu != 0)
    rec->menu = menu;
  else if (cls.menuName != nullptr)
    rec->menu = LoadMenu(inst, cls.menuName);

  // The order is height, width, y, x. The text and class name point into the record's own strings,
  // so they hold only while those stay unchanged.
  CREATESTRUCT cs{param,
                  inst,
                  child ? 0 : rec->menu,
                  parent,
                  height,
                  width,
                  y,
                  x,
                  static_cast<LONG>(style),
                  rec->text.c_str(),
                  rec->className.c_str()};
  Place(cs);
  if (!qt::CreateNativeWindow(*rec, child ? cls.factory : internal::WidgetFactory{}, cs)) {
    internal::RemoveWindow(hwnd);
    internal::Fail("CreateWindow", "the window system refused the window");
    return 0;
  }
  rec->fromFactory = child && cls.factory != nullptr;
  if (!child) {
    qt::SetNativeTitle(*rec);
    if (rec->menu != 0)
      qt::SetNativeMenu(*rec);
    if (const ICONTEMPLATE *icon = internal::IconTemplate(rec->icon); icon != nullptr)
      qt::SetNativeIcon(*rec, icon->xpm);
  }
  if (!rec->enabled)
    qt::SetNativeEnabled(*rec, false);
  // Owned popups are not listed. A child is entered before WM_CREATE, so its procedure already
  // finds it among the parent's children.
  if (WindowRecord *p = LookupWindow(parent); p != nullptr && child)
    p->children.push_back(hwnd);

  // Sent once the record and the widget are complete. On -1, DestroyWindow also takes down any
  // children the procedure has already made.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  // The procedure may have destroyed the window itself without returning -1.
  if (LookupWindow(hwnd) == nullptr)
    return 0;
  if ((style & WS_VISIBLE) != 0)
    ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return internal::Fail("DestroyWindow", "not a window");
  // A WM_DESTROY handler that calls DestroyWindow on its own window ends here instead of
  // recursing.
  if (rec->destroying)
    return TRUE;
  rec->destroying = true;
  // Children and owned popups go first, newest first.
  std::vector<HWND> all = internal::AllWindows();
  // The loop runs over a copy of the handles and looks each one up again, because destroying one
  // window can take others in the copy with it.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const WindowRecord *other = LookupWindow(*it);
    if (other != nullptr && other->parent == hwnd)
      DestroyWindow(*it);
  }
  // The children are gone by now, so the handler cannot use them. The record is looked up afresh
  // after the call.
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return TRUE;
  DetachFromParent(*rec);
  qt::DestroyNativeWindow(*rec);
  internal::RemoveWindow(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  return LookupWindow(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return internal::Fail("ShowWindow", "not a window");
  BOOL wasVisible = rec->visible ? TRUE : FALSE;
  bool show = cmdShow != SW_HIDE;
  // Any cmdShow but SW_HIDE means show. A call that changes nothing returns here and causes no
  // repaint.
  if (show == rec->visible)
    return wasVisible;
  rec->visible = show;
  if (show)
    rec->style |= WS_VISIBLE;
  else
    rec->style &= ~WS_VISIBLE;
  qt::ShowNativeWindow(*rec, show);
  if (show)
    InvalidateRect(hwnd, nullptr, TRUE);
  return wasVisible;
}

HWND GetParent(HWND hwnd) {
  const WindowRecord *rec = LookupWindow(hwnd);
  return rec != nullptr && LookupWindow(rec->parent) != nullptr ? rec->parent : 0;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return internal::Fail("EnableWindow", "not a window");
  BOOL wasDisabled = rec->enabled ? FALSE : TRUE;
  bool wanted = enable != FALSE;
  if (wanted == rec->enabled)
    return wasDisabled;
  // With modalDisables at 1, EnableWindow(hwnd, FALSE) finds the window disabled before and after:
  // only the flag changes, with no WM_ENABLE. The window then stays disabled when the box goes.
  bool before = EffectivelyEnabled(*rec);
  rec->enabled = wanted;
  if (EffectivelyEnabled(*rec) != before) {
    qt::SetNativeEnabled(*rec, EffectivelyEnabled(*rec));
    SendMessage(hwnd, WM_ENABLE, wanted ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const WindowRecord *rec = LookupWindow(hwnd);
  return rec != nullptr && EffectivelyEnabled(*rec) ? TRUE : FALSE;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  if (LookupWindow(hwnd) == nullptr) {
    internal::Fail("SetWindowText", "not a window");
    return;
  }
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR out, int size) {
  if (out == nullptr || size <= 0)
    return 0;
  // Written before the lookup, so the caller has an empty string even when the handle is bad.
  out[0] = '\0';
  if (LookupWindow(hwnd) == nullptr)
    return internal::Fail("GetWindowText", "not a window");
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return internal::Fail("MoveWindow", "not a window");
  if (width < 0 || height < 0)
    return internal::Fail("MoveWindow", "a negative size");
  qt::MoveNativeWindow(*rec, x, y, width, height);
  if (repaint)
    InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

void GetClientRect(HWND hwnd, RECT *out) {
  if (out == nullptr)
    return;
  *out = RECT{};
  const WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr) {
    internal::Fail("GetClientRect", "not a window");
    return;
  }
  *out = qt::NativeClientRect(*rec);
}

void GetWindowRect(HWND hwnd, RECT *out) {
  if (out == nullptr)
    return;
  *out = RECT{};
  const WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr) {
    internal::Fail("GetWindowRect", "not a window");
    return;
  }
  *out = qt::NativeWindowRect(*rec);
}

int GetSystemMetrics(int index) {
  // Without an application there is no screen to ask, and the answer is 0, as for an unknown
  // index.
  if (!internal::EnsureApplication())
    return 0;
  SIZE screen = qt::ScreenSize();
  switch (index) {
  case SM_CXSCREEN:
    return screen.cx;
  case SM_CYSCREEN:
    return screen.cy;
  default:
    return 0;
  }
}

} // namespace win
