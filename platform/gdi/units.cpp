// Unit conversions of font records and metrics.
#include "platform/gdi/units.h"

#include <algorithm>
#include <cmath>

namespace win::gdi {
namespace {

// Clamping comes before the cast because converting an out-of-range double to an integer is
// undefined: 40000 becomes 32767.
std::int16_t Word(double v) {
  return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

LONG Round(double v) {
  return static_cast<LONG>(std::lround(v));
}

} // namespace

LOGFONT LogFontToDevice(const Mapping &m, const LOGFONT &lf) {
  LOGFONT out = lf;
  // Only the size of the scale counts, so a flipped axis leaves the sign of lfHeight alone, which
  // tells character height (negative) from cell height. At a scale of 2 or -2, -12 becomes -24.
  out.lfHeight = Word(lf.lfHeight * std::fabs(m.ScaleY()));
  out.lfWidth = Word(lf.lfWidth * std::fabs(m.ScaleX()));
  return out;
}

LOGFONT LogFontToLogical(const Mapping &m, const LOGFONT &lf) {
  LOGFONT out = lf;
  out.lfHeight = Word(lf.lfHeight / std::fabs(m.ScaleY()));
  out.lfWidth = Word(lf.lfWidth / std::fabs(m.ScaleX()));
  return out;
}

TEXTMETRIC MetricsToLogical(const Mapping &m, const TEXTMETRIC &tm) {
  auto y = [&](LONG v) { return Round(m.LogicalHeight(v)); };
  auto x = [&](LONG v) { return Round(m.LogicalWidth(v)); };
  TEXTMETRIC out = tm;
  out.tmAscent = y(tm.tmAscent);
  out.tmDescent = y(tm.tmDescent);
  // Summed from the rounded parts so that height equals ascent plus descent exactly. If lengths
  // halve, 11 and 3 become 6 and 2, giving 8, where 14 rounded by itself would give 7.
  out.tmHeight = out.tmAscent + out.tmDescent;
  out.tmInternalLeading = y(tm.tmInternalLeading);
  out.tmExternalLeading = y(tm.tmExternalLeading);
  out.tmAveCharWidth = x(tm.tmAveCharWidth);
  out.tmMaxCharWidth = x(tm.tmMaxCharWidth);
  out.tmOverhang = x(tm.tmOverhang);
  return out;
}

} // namespace win::gdi
