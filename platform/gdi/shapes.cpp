// PatBlt and Rectangle with the selected brush and pen.
#include <algorithm>
#include <cmath>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/paint.h"
#include "platform/internal/errors.h"

namespace win {
namespace {

constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// A rectangle through a device's fills: the brush inside, then the pen's
// border as four bars inside the edges, as wide as the pen.
void FillRectangle(gdi::Device &device, double l, double t, double r, double b,
                   const gdi::Brush &brush, const gdi::Pen &pen, const gdi::Mapping &m) {
  if (!brush.hollow) {
    device.FillRect({l, t, r - l, b - t, brush.color});
  }
  if (pen.style == PS_NULL) {
    return;
  }
  // Half the shorter side caps the pen so that opposite borders do not overlap: a 10 by 4
  // rectangle with a pen 5 wide gives widest 2 and w 2. The floor of 1 keeps the upper bound of
  // the clamp from falling below its lower one.
  const double widest = std::max(1.0, std::min(r - l, b - t) / 2);
  const double w = std::clamp(std::round(m.DeviceWidth(pen.width)), 1.0, widest);
  device.FillRect({l, t, r - l, w, pen.color});
  device.FillRect({l, b - w, r - l, w, pen.color});
  // The side bars run between the top and bottom bars, so no corner is filled twice.
  device.FillRect({l, t + w, w, b - t - 2 * w, pen.color});
  device.FillRect({r - w, t + w, w, b - t - 2 * w, pen.color});
}

} // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  gdi::DcRef dc = gdi::FindDc(hdc, "PatBlt");
  if (!dc) {
    return FALSE;
  }
  if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) {
    return internal::Fail("PatBlt", "unsupported raster operation");
  }
  gdi::MarkDrawn(*dc);
  const auto &brush = std::get<gdi::Brush>(dc->brush.object->value);
  // Only PATCOPY takes its colour from the brush, so a hollow one leaves nothing to paint and the
  // call still succeeds.
  if (rop == PATCOPY && brush.hollow) {
    return TRUE;
  }
  const COLORREF color = rop == BLACKNESS   ? RGB(0, 0, 0)
                         : rop == WHITENESS ? RGB(255, 255, 255)
                                            : brush.color;
  const gdi::Mapping &m = dc->mapping;
  // Both edges are rounded and the size is their difference, so blocks that touch in logical units
  // touch in pixels. At 1.5 pixels per unit from origin 0, x 1 and width 1 give 2 to 3, and x 2
  // and width 1 give 3 to 5.
  const int dx = static_cast<int>(std::lround(m.DeviceX(x)));
  const int dy = static_cast<int>(std::lround(m.DeviceY(y)));
  const int dw = static_cast<int>(std::lround(m.DeviceX(x + width))) - dx;
  const int dh = static_cast<int>(std::lround(m.DeviceY(y + height))) - dy;
  // The device is offered the block first; the fills below run only when it returns false.
  if (dc->device->PatBlt(dx, dy, dw, dh)) {
    return TRUE;
  }
  if (dc->device->DrawsGlyphs()) {
    gdi::FillLogicalRect(*dc, x, y, x + width, y + height, color);
    return TRUE;
  }
  cairo_t *cr = dc->device->Canvas();
  if (!cr) {
    return internal::Fail("PatBlt", "the device has nothing to draw on");
  }
  gdi::FillLogicalRect(*dc, cr, x, y, x + width, y + height, color);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  gdi::DcRef dc = gdi::FindDc(hdc, "Rectangle");
  if (!dc) {
    return FALSE;
  }
  const bool fills = dc->device->DrawsGlyphs();
  cairo_t *cr = fills ? nullptr : dc->device->Canvas();
  if (!fills && !cr) {
    return internal::Fail("Rectangle", "the device has nothing to draw on");
  }
  gdi::MarkDrawn(*dc);
  const gdi::Mapping &m = dc->mapping;
  // Corners may come in any order and the mapping may flip an axis, so the edges are sorted again
  // in device units below.
  const double x0 = std::round(m.DeviceX(std::min(left, right)));
  const double x1 = std::round(m.DeviceX(std::max(left, right)));
  const double y0 = std::round(m.DeviceY(top));
  const double y1 = std::round(m.DeviceY(bottom));
  const double l = std::min(x0, x1), r = std::max(x0, x1);
  const double t = std::min(y0, y1), b = std::max(y0, y1);
  // The edges are already whole pixels, so this means that two of them coincide: nothing is drawn,
  // and that counts as success.
  if (r - l < 1 || b - t < 1) {
    return TRUE;
  }
  const auto &brush = std::get<gdi::Brush>(dc->brush.object->value);
  const auto &pen = std::get<gdi::Pen>(dc->pen.object->value);
  if (fills) {
    FillRectangle(*dc->device, l, t, r, b, brush, pen, m);
    return TRUE;
  }
  cairo_save(cr);
  // cairo_save does not cover the current path, so anything left in it would be filled along with
  // the rectangle.
  cairo_new_path(cr);
  if (!brush.hollow) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    gdi::SetSourceColor(cr, brush.color);
    cairo_fill(cr);
  }
  if (pen.style != PS_NULL) {
    // The border lies inside the rectangle, as wide as the pen.
    const double widest = std::max(1.0, std::min(r - l, b - t) / 2);
    const double w = std::clamp(std::round(m.DeviceWidth(pen.width)), 1.0, widest);
    // A stroke is centred on its path, so the path is inset by half the pen: from 0 to 10 with w 2
    // it runs from 1 to 9, and the ink covers 0 to 2 and 8 to 10.
    cairo_rectangle(cr, l + w / 2, t + w / 2, r - l - w, b - t - w);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    gdi::SetSourceColor(cr, pen.color);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  return TRUE;
}

} // namespace win
