// cairo helpers.
#include "platform/gdi/paint.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/dc.h"

namespace win::gdi {

void SetSourceColor(cairo_t *cr, COLORREF color) {
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

namespace {

// The target's own pixels per device unit: a HiDPI window's image has more
// than one, a printer page exactly one.
struct PixelGrid {
  double x = 1, y = 1;
  PixelGrid() = default;
  explicit PixelGrid(cairo_t *cr) { cairo_surface_get_device_scale(cairo_get_target(cr), &x, &y); }
  double SnapX(double v) const { return std::round(v * x) / x; }
  double SnapY(double v) const { return std::round(v * y) / y; }
};

// A logical rectangle in device units, its edges snapped to the grid; false
// when it is empty there.
bool SnappedRect(const Dc &dc, const PixelGrid &grid, double left, double top, double right,
                 double bottom, drv::FillRect &out) {
  const double x0 = grid.SnapX(dc.mapping.DeviceX(left));
  const double x1 = grid.SnapX(dc.mapping.DeviceX(right));
  const double y0 = grid.SnapY(dc.mapping.DeviceY(top));
  const double y1 = grid.SnapY(dc.mapping.DeviceY(bottom));
  if (x0 == x1 || y0 == y1) {
    return false;
  }
  out.x = std::min(x0, x1);
  out.y = std::min(y0, y1);
  out.width = std::fabs(x1 - x0);
  out.height = std::fabs(y1 - y0);
  return true;
}

} // namespace

void FillLogicalRect(const Dc &dc, cairo_t *cr, double left, double top, double right,
                     double bottom, COLORREF color) {
  // Snapped to the target's pixels, not to device units, so a fill has sharp
  // edges at a fractional device pixel ratio too.
  drv::FillRect rect{};
  if (!SnappedRect(dc, PixelGrid(cr), left, top, right, bottom, rect)) {
    return;
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  SetSourceColor(cr, color);
  cairo_fill(cr);
  cairo_restore(cr);
}

void FillLogicalRect(const Dc &dc, double left, double top, double right, double bottom,
                     COLORREF color) {
  // Such a device's pixels are its units.
  drv::FillRect rect{};
  if (!SnappedRect(dc, PixelGrid(), left, top, right, bottom, rect)) {
    return;
  }
  rect.color = color;
  dc.device->FillRect(rect);
}

} // namespace win::gdi
