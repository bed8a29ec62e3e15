// Contexts the GDI tests share: a surface on pixels of their own, and a
// 300-dpi printer (the test driver) that measures with the real fonts.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drivers/test/test_driver.h"
#include "platform/api.h"
#include "platform/internal/surface_dc.h"

// Pixels that a surface context draws on, white to begin with.
class Pixels {
public:
  Pixels(int width, int height)
      : width_(width), height_(height), data_(static_cast<std::size_t>(width * height), ~0u) {}
  BYTE *Bytes() { return reinterpret_cast<BYTE *>(data_.data()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * 4; }
  std::uint32_t At(int x, int y) const { return data_[static_cast<std::size_t>(y * width_ + x)]; }
  // Pixels darker than mid-grey inside [x0, x1) x [y0, y1).
  int DarkIn(int x0, int y0, int x1, int y1) const {
    int dark = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
        const std::uint32_t p = At(x, y);
        const int luma = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        dark += luma < 128 ? 1 : 0;
      }
    }
    return dark;
  }
  int Dark() const { return DarkIn(0, 0, width_, height_); }
  // The leftmost column with a dark pixel, or -1.
  int FirstDarkColumn() const {
    for (int x = 0; x < width_; ++x) {
      if (DarkIn(x, 0, x + 1, height_) > 0) {
        return x;
      }
    }
    return -1;
  }

private:
  int width_;
  int height_;
  std::vector<std::uint32_t> data_;
};

inline LOGFONT MakeFont(const char *face, int height, int width = 0, int weight = FW_NORMAL,
                        bool italic = false) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<std::int16_t>(height);
  lf.lfWidth = static_cast<std::int16_t>(width);
  lf.lfWeight = static_cast<std::int16_t>(weight);
  lf.lfItalic = italic ? 1 : 0;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Selects a font for the life of the object, and puts the old one back.
class ScopedFont {
public:
  ScopedFont(HDC hdc, const LOGFONT &lf) : hdc_(hdc), font_(CreateFontIndirect(&lf)) {
    old_ = SelectObject(hdc_, font_);
  }
  ~ScopedFont() {
    SelectObject(hdc_, old_);
    DeleteObject(font_);
  }
  ScopedFont(const ScopedFont &) = delete;
  ScopedFont &operator=(const ScopedFont &) = delete;
  bool Selected() const { return old_ != 0; }

private:
  HDC hdc_;
  HFONT font_;
  HGDIOBJ old_ = 0;
};

// A printer of the given resolution whose fonts are the real ones.
inline HDC OpenRealFontPrinter(int dpi = 300) {
  testdrv::Reset();
  testdrv::Config config;
  config.coreMetrics = true;
  config.logPixelsX = config.logPixelsY = dpi;
  config.horzRes = 8 * dpi;
  config.vertRes = 21 * dpi / 2;
  testdrv::Configure(config);
  return CreateDC("TEST", "Test Printer", "TEST:", nullptr);
}
