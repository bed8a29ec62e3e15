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

void FillLogicalRect(const Dc &dc, cairo_t *cr, double left, double top, double right,
                     double bottom, COLORREF color) {
  const double x0 = std::round(dc.mapping.DeviceX(left));
  const double x1 = std::round(dc.mapping.DeviceX(right));
  const double y0 = std::round(dc.mapping.DeviceY(top));
  const double y1 = std::round(dc.mapping.DeviceY(bottom));
  if (x0 == x1 || y0 == y1) {
    return;
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
  SetSourceColor(cr, color);
  cairo_fill(cr);
  cairo_restore(cr);
}

} // namespace win::gdi
