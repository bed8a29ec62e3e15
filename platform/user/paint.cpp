// Painting: an update region per window (kept as its bounding rectangle),
// WM_PAINT from the queue, and device contexts on the backing image.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"
#include "platform/internal/surface_dc.h"
#include "platform/user/backend_window.h"
#include "platform/user/paint_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

using internal::LookupWindow;
using internal::WindowRecord;

// Invalid areas of a window are clipped to its client area and merged into one rectangle, which
// waits in the window's record. BeginPaint moves it into the PAINTSTRUCT, clears it and opens a
// device context; EndPaint must follow with the same structure to delete that context and present
// the painted area. Right and bottom edges are exclusive, so a rectangle with equal edges is
// empty.
bool IsEmpty(const RECT &r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// Rectangles that do not meet give an inverted one that IsEmpty catches: 0..10 and 20..30 across
// give left 20, right 10.
RECT Intersect(const RECT &a, const RECT &b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Covers the gap too: 0..10 and 20..30 give 0..30. An empty input would still stretch the result,
// so callers keep those out.
RECT Union(const RECT &a, const RECT &b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT &outer, const RECT &inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

} // namespace

BOOL InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return internal::Fail("InvalidateRect", "not a window");
  RECT client = qt::NativeClientRect(*rec);
  RECT area = rect != nullptr ? Intersect(*rect, client) : client;
  if (IsEmpty(area))
    return TRUE;
  rec->update = rec->hasUpdate ? Union(rec->update, area) : area;
  rec->hasUpdate = true;
  // Once asked for, the erase stays due even if later calls do not want it.
  rec->eraseUpdate = rec->eraseUpdate || erase != FALSE;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT *rect) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return internal::Fail("ValidateRect", "not a window");
  // A rectangle that covers only part of the update leaves all of it pending.
  if (rect == nullptr || (rec->hasUpdate && Contains(*rect, rec->update))) {
    rec->hasUpdate = false;
    rec->eraseUpdate = false;
  }
  return TRUE;
}

void UpdateWindow(HWND hwnd) {
  const WindowRecord *rec = LookupWindow(hwnd);
  // A hidden window keeps its update for later. Sending rather than posting means the paint is
  // done on return.
  if (rec != nullptr && rec->hasUpdate && rec->visible)
    SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT *ps) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr || ps == nullptr) {
    internal::Fail("BeginPaint", "not a window");
    return 0;
  }
  *ps = PAINTSTRUCT{0, rec->eraseUpdate ? TRUE : FALSE, rec->hasUpdate ? rec->update : RECT{}};
  // Cleared before any drawing, so an area invalidated during the paint stays pending for the next
  // one.
  rec->hasUpdate = false;
  rec->eraseUpdate = false;
  // EraseBackground reads this during WM_ERASEBKGND, when the update itself is already cleared.
  rec->paintRect = ps->rcPaint;
  ++rec->paints;
  qt::Surface surface{};
  if (qt::NativeSurface(*rec, &surface))
    ps->hdc = internal::CreateSurfaceDC(surface.pixels, surface.width, surface.height,
                                        surface.stride, surface.ratio);
  // Without a context the background is still erased, so a paint that
  // cannot draw leaves a clean window rather than stale pixels.
  if (ps->fErase && SendMessage(hwnd, WM_ERASEBKGND, ps->hdc, 0) != 0)
    ps->fErase = FALSE;
  return ps->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT *ps) {
  if (ps == nullptr)
    return;
  if (ps->hdc != 0)
    internal::DeleteSurfaceDC(ps->hdc);
  // Looked up afresh, as the window may have been destroyed while painting.
  const WindowRecord *rec = LookupWindow(hwnd);
  if (rec != nullptr)
    qt::PresentNativeSurface(*rec, ps->rcPaint);
}

namespace internal {

// The class background: a system colour (COLOR_* + 1) is filled directly,
// any other brush through the paint's device context.
bool EraseBackground(HWND hwnd, HDC hdc) {
  const WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr || rec->background == 0)
    return false;
  RECT area = rec->paintRect;
  if (IsEmpty(area))
    area = qt::NativeClientRect(*rec);
  if (rec->background <= 31) {
    // Every system colour other than the window's is filled with the same grey.
    COLORREF color = rec->background == COLOR_WINDOW + 1 ? RGB(255, 255, 255) : RGB(212, 208, 200);
    qt::FillNativeSurface(*rec, area, color);
    return true;
  }
  if (hdc == 0)
    return false;
  HGDIOBJ old = SelectObject(hdc, rec->background);
  if (old == 0)
    return false;
  PatBlt(hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, PATCOPY);
  // The old brush goes back because the caller draws with this context next.
  SelectObject(hdc, old);
  return true;
}

} // namespace internal
} // namespace win
