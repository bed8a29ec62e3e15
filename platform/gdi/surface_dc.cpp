// Device contexts on pixel surfaces owned by the user module.
#include "platform/internal/surface_dc.h"

#include <cairo.h>

#include <cmath>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"

namespace win {
namespace gdi {
namespace {

// Logical pixels: a screen at 96 per inch whatever its device pixel ratio.
constexpr int kScreenDpi = 96;

// The ratio is cairo's device scale, so every drawing call and every font
// lands on the image's own pixels while user space stays in logical pixels.
class SurfaceDevice final : public Device {
public:
  SurfaceDevice(BYTE *pixels, int width, int height, int stride, double ratio)
      : width_(internal::LogicalPixels(width, ratio)),
        height_(internal::LogicalPixels(height, ratio)),
        surface_(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height,
                                                     stride)) {
    cairo_surface_set_device_scale(surface_, ratio, ratio);
    cr_ = cairo_create(surface_);
  }
  ~SurfaceDevice() override {
    cairo_surface_flush(surface_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  SurfaceDevice(const SurfaceDevice &) = delete;
  SurfaceDevice &operator=(const SurfaceDevice &) = delete;

  bool Ok() const { return cairo_status(cr_) == CAIRO_STATUS_SUCCESS; }

  int Caps(int index) const override {
    switch (index) {
    case HORZRES:
      return width_;
    case VERTRES:
      return height_;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kScreenDpi;
    default:
      return 0;
    }
  }
  cairo_t *Canvas() override { return cr_; }

private:
  int width_;
  int height_;
  cairo_surface_t *surface_;
  cairo_t *cr_ = nullptr;
};

} // namespace
} // namespace gdi

namespace internal {

namespace {
// Slack for ratios such as 1.1 that have no exact binary form.
constexpr double kRoundingSlack = 1e-6;
} // namespace

int DevicePixels(int logical, double ratio) {
  return static_cast<int>(std::ceil(logical * ratio - kRoundingSlack));
}

int LogicalPixels(int device, double ratio) {
  return static_cast<int>(std::floor(device / ratio + kRoundingSlack));
}

HDC CreateSurfaceDC(BYTE *pixels, int width, int height, int stride, double ratio) {
  if (!pixels || width <= 0 || height <= 0 ||
      stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    Fail("CreateSurfaceDC", "no pixels, or a size or stride that does not fit them");
    return 0;
  }
  if (!std::isfinite(ratio) || ratio <= 0 || LogicalPixels(width, ratio) <= 0 ||
      LogicalPixels(height, ratio) <= 0) {
    Fail("CreateSurfaceDC", "a device pixel ratio that leaves no logical pixel");
    return 0;
  }
  auto device = std::make_unique<gdi::SurfaceDevice>(pixels, width, height, stride, ratio);
  if (!device->Ok()) {
    Fail("CreateSurfaceDC", "cairo cannot draw on these pixels");
    return 0;
  }
  return gdi::AddDc(std::move(device));
}

void DeleteSurfaceDC(HDC hdc) {
  DeleteDC(hdc);
}

} // namespace internal
} // namespace win
