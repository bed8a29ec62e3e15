// Sheet to device geometry.
#include "drivers/common/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace win::drv {

Sheet Landscape(const Sheet &p) {
  // Turned counter-clockwise, as printers turn landscape pages: the old left
  // edge is now at the bottom.
  return {p.heightPt, p.widthPt, p.marginTopPt, p.marginRightPt, p.marginBottomPt, p.marginLeftPt};
}

win::drv::Geometry MakeGeometry(const Sheet &s, int dpi) {
  const auto pixels = [dpi](double pt) {
    // A hair of tolerance so that 8 inches at 300 dpi is 2400, not 2399.
    return std::max(0, static_cast<int>(std::floor(pt * dpi / 72.0 + 1e-6)));
  };
  win::drv::Geometry g{};
  g.horzRes = pixels(s.widthPt - s.marginLeftPt - s.marginRightPt);
  g.vertRes = pixels(s.heightPt - s.marginTopPt - s.marginBottomPt);
  g.logPixelsX = dpi;
  g.logPixelsY = dpi;
  g.textCaps = win::TC_SA_DOUBLE;
  g.paperWidthPt = s.widthPt;
  g.paperHeightPt = s.heightPt;
  g.offsetLeftPt = s.marginLeftPt;
  g.offsetTopPt = s.marginTopPt;
  return g;
}

int CheckedDpi(long dpi) {
  return dpi >= kMinDpi && dpi <= kMaxDpi ? static_cast<int>(dpi) : kDefaultDpi;
}

} // namespace win::drv
