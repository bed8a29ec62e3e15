// Small cairo helpers shared by the drawing functions.
#pragma once

#include <cairo.h>

#include "platform/types.h"

namespace win::gdi {

struct Dc;

void SetSourceColor(cairo_t *cr, COLORREF color);
// Fills the device rectangle that the logical corners map to, snapped to
// the target's whole pixels; right and bottom are excluded as in every GDI fill.
void FillLogicalRect(const Dc &dc, cairo_t *cr, double left, double top, double right,
                     double bottom, COLORREF color);
// The same through the fills of a device that writes its pages itself
// (DrawsGlyphs), snapped to whole device pixels.
void FillLogicalRect(const Dc &dc, double left, double top, double right, double bottom,
                     COLORREF color);

} // namespace win::gdi
