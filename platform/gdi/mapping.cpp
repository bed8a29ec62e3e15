// Mapping modes.
#include "platform/gdi/mapping.h"

#include <cmath>

namespace win::gdi {

// Turns the mapping mode into a pair of extents whose ratio gives the scale of each axis; the
// length conversions use that ratio without its sign. The extents are worked out from the mode on
// each call, and the stored pair counts only in MM_ANISOTROPIC.
SIZE Mapping::WindowExt() const {
  switch (mode_) {
  case MM_TWIPS:
    return {1440, 1440};
  case MM_ANISOTROPIC:
    return winExt_;
  default:
    return {1, 1};
  }
}

SIZE Mapping::ViewportExt() const {
  switch (mode_) {
  case MM_TWIPS:
    return {resX_, -resY_};
  case MM_ANISOTROPIC:
    return vpExt_;
  default:
    return {1, 1};
  }
}

bool Mapping::SetMode(int mode) {
  if (mode != MM_TEXT && mode != MM_TWIPS && mode != MM_ANISOTROPIC) {
    return false;
  }
  // Copied while mode_ still names the old mode, so the scale carries over: after MM_TWIPS at 96
  // pixels per inch it starts from 1440, 1440 and 96, -96.
  if (mode == MM_ANISOTROPIC && mode_ != MM_ANISOTROPIC) {
    winExt_ = WindowExt();
    vpExt_ = ViewportExt();
  }
  mode_ = mode;
  return true;
}

bool Mapping::SetWindowExt(int x, int y) {
  if (mode_ != MM_ANISOTROPIC || x == 0 || y == 0) {
    return false;
  }
  // Neither extent is 0 here, which ScaleX and ScaleY need for their division.
  winExt_ = {x, y};
  return true;
}

bool Mapping::SetViewportExt(int x, int y) {
  if (mode_ != MM_ANISOTROPIC || x == 0 || y == 0) {
    return false;
  }
  vpExt_ = {x, y};
  return true;
}

double Mapping::ScaleX() const {
  const SIZE w = WindowExt();
  const SIZE v = ViewportExt();
  return static_cast<double>(v.cx) / w.cx;
}

double Mapping::ScaleY() const {
  const SIZE w = WindowExt();
  const SIZE v = ViewportExt();
  return static_cast<double>(v.cy) / w.cy;
}

double Mapping::LogicalWidth(double deviceWidth) const {
  return deviceWidth / std::fabs(ScaleX());
}
double Mapping::LogicalHeight(double deviceHeight) const {
  return deviceHeight / std::fabs(ScaleY());
}
double Mapping::DeviceWidth(double logicalWidth) const {
  return logicalWidth * std::fabs(ScaleX());
}
double Mapping::DeviceHeight(double logicalHeight) const {
  return logicalHeight * std::fabs(ScaleY());
}

} // namespace win::gdi
