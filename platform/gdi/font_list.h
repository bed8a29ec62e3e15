// The scalable font families that fontconfig offers and that a PDF can
// embed, in a stable alphabetical order.
#pragma once

#include <functional>
#include <string>

namespace win::gdi {

struct FontStyle {
  std::string family;
  int weight; // OpenType scale
  bool italic;
  bool fixedPitch;
};

// With an empty face, one style (the regular one) per family; with a face,
// every style of that family. The callback returns false to stop.
void ListFontStyles(const std::string &face, const std::function<bool(const FontStyle &)> &cb);

} // namespace win::gdi
