// Logical to device coordinates for one context: MM_TEXT, MM_TWIPS (1440
// units per inch, y up) and MM_ANISOTROPIC (window and viewport extents).
#pragma once

#include "platform/types.h"

namespace win::gdi {

class Mapping {
public:
  Mapping(int logPixelsX, int logPixelsY) : resX_(logPixelsX), resY_(logPixelsY) {}

  int Mode() const { return mode_; }
  // Switches mode; MM_ANISOTROPIC starts from the extents of the mode before.
  bool SetMode(int mode);
  // Both return false (and change nothing) when the mode fixes the extents
  // or an extent is 0.
  bool SetWindowExt(int x, int y);
  bool SetViewportExt(int x, int y);
  void SetWindowOrg(int x, int y) { winOrg_ = {x, y}; }
  void SetViewportOrg(int x, int y) { vpOrg_ = {x, y}; }
  SIZE WindowExt() const;
  SIZE ViewportExt() const;
  POINT WindowOrg() const { return winOrg_; }
  POINT ViewportOrg() const { return vpOrg_; }

  // Device units per logical unit; negative where the axes point opposite.
  double ScaleX() const;
  double ScaleY() const;
  double DeviceX(double x) const { return (x - winOrg_.x) * ScaleX() + vpOrg_.x; }
  double DeviceY(double y) const { return (y - winOrg_.y) * ScaleY() + vpOrg_.y; }
  // Lengths (always positive) between the two spaces.
  double LogicalWidth(double deviceWidth) const;
  double LogicalHeight(double deviceHeight) const;
  double DeviceWidth(double logicalWidth) const;
  double DeviceHeight(double logicalHeight) const;

private:
  int resX_;
  int resY_;
  int mode_ = MM_TEXT;
  POINT winOrg_{0, 0};
  POINT vpOrg_{0, 0};
  SIZE winExt_{1, 1};
  SIZE vpExt_{1, 1};
};

} // namespace win::gdi
