// From a sheet of paper and its unprintable margins to the geometry that a
// printer device context reports.
#pragma once

#include "platform/gdi/driver.h"

namespace win::drv {

// A sheet as it lies in the printer, in PostScript points.
struct Sheet {
  double widthPt;
  double heightPt;
  double marginLeftPt;
  double marginTopPt;
  double marginRightPt;
  double marginBottomPt;
};

// The same sheet turned a quarter: width and height swap, and so do margins.
Sheet Landscape(const Sheet &portrait);
// HORZRES/VERTRES are the printable area in whole device pixels.
win::drv::Geometry MakeGeometry(const Sheet &sheet, int dpi);

constexpr int kDefaultDpi = 300;
// Resolutions outside this range are read as the default.
constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 2400;
int CheckedDpi(long dpi);

} // namespace win::drv
