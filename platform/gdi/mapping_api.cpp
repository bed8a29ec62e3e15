// SetMapMode and the window and viewport of a context.
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"

namespace win {
namespace {

// Sets and reads the mapping of a context. Each setter finds the context, reads the old value
// before it changes anything, and returns that value, or 0 on failure. A new mode or extent also
// drops dc->realized, while a moved origin leaves it, because an origin shifts positions but not
// the scale.
DWORD Pack(LONG x, LONG y) {
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}
// Each value keeps its low 16 bits, x in the low word and y in the high word: 96, -96 becomes
// 0xFFA00060.
DWORD Pack(SIZE s) {
  return Pack(s.cx, s.cy);
}
DWORD Pack(POINT p) {
  return Pack(p.x, p.y);
}

} // namespace

int SetMapMode(HDC hdc, int mode) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetMapMode");
  if (!dc) {
    return 0;
  }
  const int previous = dc->mapping.Mode();
  if (!dc->mapping.SetMode(mode)) {
    internal::Fail("SetMapMode", "unsupported mapping mode");
    return 0;
  }
  // Setting the current mode again changes no extent, so realized can stay.
  if (mode != previous) {
    dc->realized.reset();
  }
  return previous;
}

int GetMapMode(HDC hdc) {
  gdi::DcRef dc = gdi::FindDc(hdc, "GetMapMode");
  return dc ? dc->mapping.Mode() : 0;
}

DWORD SetWindowExt(HDC hdc, int x, int y) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetWindowExt");
  if (!dc) {
    return 0;
  }
  const SIZE previous = dc->mapping.WindowExt();
  if (!dc->mapping.SetWindowExt(x, y)) {
    internal::Fail("SetWindowExt", "the mapping mode fixes the extents, or an extent is 0");
    return 0;
  }
  dc->realized.reset();
  return Pack(previous);
}

DWORD SetViewportExt(HDC hdc, int x, int y) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetViewportExt");
  if (!dc) {
    return 0;
  }
  const SIZE previous = dc->mapping.ViewportExt();
  if (!dc->mapping.SetViewportExt(x, y)) {
    internal::Fail("SetViewportExt", "the mapping mode fixes the extents, or an extent is 0");
    return 0;
  }
  dc->realized.reset();
  return Pack(previous);
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetWindowOrg");
  if (!dc) {
    return 0;
  }
  const POINT previous = dc->mapping.WindowOrg();
  dc->mapping.SetWindowOrg(x, y);
  // A previous origin of 0, 0 also packs to 0, so the result alone does not tell success from
  // failure.
  return Pack(previous);
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetViewportOrg");
  if (!dc) {
    return 0;
  }
  const POINT previous = dc->mapping.ViewportOrg();
  dc->mapping.SetViewportOrg(x, y);
  return Pack(previous);
}

} // namespace win
