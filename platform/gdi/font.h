// A font realised on one device context: its metrics, measuring and drawing,
// all in the context's logical units.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/bidi.h"
#include "platform/types.h"

namespace win::gdi {

struct Dc;

constexpr LONG kNoLimit = std::numeric_limits<LONG>::max();

struct Fit {
  std::size_t bytes; // on a character boundary
  LONG width;        // of those bytes
};

class RealizedFont {
public:
  virtual ~RealizedFont() = default;

  const TEXTMETRIC &Metrics() const { return metrics_; }
  const std::string &Face() const { return face_; }

  // The longest prefix of text no wider than limit, ending between clusters
  // (a character with its marks, a conjunct). prefixWidths, when given, gets
  // one entry per fitting byte: the width up to the end of the cluster that
  // byte belongs to. levels give the text's direction (as drawn). Work grows
  // with the fitting part only.
  virtual Fit Measure(std::string_view text, LONG limit, int *prefixWidths,
                      RunLevels levels) const = 0;
  Fit Measure(std::string_view text, RunLevels levels = {}) const {
    return Measure(text, kNoLimit, nullptr, levels);
  }

  // Draws text with its cell's top left corner at logical (x, y), its
  // characters in visual order by levels (paragraph direction included).
  virtual bool Draw(Dc &dc, double x, double y, std::string_view text, RunLevels levels) const = 0;
  // A device that expands tabs itself (default stops from tabOrigin) draws
  // the whole run; false leaves the expansion to the core.
  virtual bool DrawTabbed(Dc &, double, double, std::string_view, double) const { return false; }

protected:
  TEXTMETRIC metrics_{};
  std::string face_;
};

// The font engine of the core (fontconfig, FreeType, cairo).
std::unique_ptr<RealizedFont> RealizeCoreFont(const Dc &dc, const LOGFONT &lf);
// A font measured and drawn by a device that does its own text.
std::unique_ptr<RealizedFont> RealizeDeviceFont(const Dc &dc, const LOGFONT &lf);

} // namespace win::gdi
