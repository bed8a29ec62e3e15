// Fonts on devices that measure and draw text themselves. The device works in
// its own pixels; the context's mapping converts both ways.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/units.h"
#include "platform/kernel/charset.h"

namespace win::gdi {
namespace {

LONG Round(double v) {
  return static_cast<LONG>(std::lround(v));
}

class DeviceFont final : public RealizedFont {
public:
  DeviceFont(const Dc &dc, const LOGFONT &lf) : dc_(dc), lf_(LogFontToDevice(dc.mapping, lf)) {
    TEXTMETRIC tm{};
    dc.device->TextMetrics(lf_, tm);
    metrics_ = MetricsToLogical(dc.mapping, tm);
    face_ = lf.lfFaceName;
  }

  // The device measures and draws the text as it comes, in logical order.
  Fit Measure(std::string_view text, LONG limit, int *prefixWidths, RunLevels) const override {
    // The device measures whole prefixes: ask for growing pieces, so that
    // the work stays near the length of the part that fits.
    std::vector<int> widths;
    std::size_t asked = std::min<std::size_t>(text.size(), 256);
    Fit fit{0, 0};
    while (true) {
      widths.resize(asked);
      if (asked > 0) {
        dc_.device->Measure(lf_, text.substr(0, asked), widths.data());
      }
      std::size_t pos = fit.bytes;
      while (pos < asked) {
        const std::size_t end = pos + charset::Decode(text, pos).length;
        if (end > asked) {
          break; // the character continues past this piece
        }
        const LONG width = Round(dc_.mapping.LogicalWidth(widths[end - 1]));
        if (width > limit) {
          return fit;
        }
        if (prefixWidths) {
          std::fill(prefixWidths + pos, prefixWidths + end, width);
        }
        fit = {end, width};
        pos = end;
      }
      if (asked == text.size()) {
        return fit;
      }
      asked = std::min(text.size(), asked * 2);
    }
  }

  bool Draw(Dc &dc, double x, double y, std::string_view text, RunLevels) const override {
    const int dx = static_cast<int>(std::lround(dc.mapping.DeviceX(x)));
    const int dy = static_cast<int>(std::lround(dc.mapping.DeviceY(y)));
    return dc.device->TextOut(lf_, dx, dy, text);
  }

  bool DrawTabbed(Dc &dc, double x, double y, std::string_view text,
                  double tabOrigin) const override {
    const int dx = static_cast<int>(std::lround(dc.mapping.DeviceX(x)));
    const int dy = static_cast<int>(std::lround(dc.mapping.DeviceY(y)));
    const int origin = static_cast<int>(std::lround(dc.mapping.DeviceX(tabOrigin)));
    return dc.device->TabbedTextOut(lf_, dx, dy, text, origin);
  }

private:
  const Dc &dc_;
  LOGFONT lf_; // in device pixels
};

} // namespace

std::unique_ptr<RealizedFont> RealizeDeviceFont(const Dc &dc, const LOGFONT &lf) {
  return std::make_unique<DeviceFont>(dc, lf);
}

} // namespace win::gdi
