// Device contexts on pixel surfaces owned by the user module.
#include "platform/internal/surface_dc.h"

#include <cairo.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"

namespace win {
namespace gdi {
namespace {

constexpr int kScreenDpi = 96;

class SurfaceDevice final : public Device {
public:
  SurfaceDevice(BYTE *pixels, int width, int height, int stride)
      : width_(width), height_(height), surface_(cairo_image_surface_create_for_data(
                                            pixels, CAIRO_FORMAT_ARGB32, width, height, stride)),
        cr_(cairo_create(surface_)) {}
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
  cairo_t *cr_;
};

} // namespace
} // namespace gdi

namespace internal {

HDC CreateSurfaceDC(BYTE *pixels, int width, int height, int stride) {
  if (!pixels || width <= 0 || height <= 0 ||
      stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    Fail("CreateSurfaceDC", "no pixels, or a size or stride that does not fit them");
    return 0;
  }
  auto device = std::make_unique<gdi::SurfaceDevice>(pixels, width, height, stride);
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
