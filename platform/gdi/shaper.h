// Shaping with HarfBuzz. A run of text is split into items of one face, one
// script, one bidi level and one word (so that shaped words can be cached
// and reused), and each item is shaped into glyphs with their clusters.
// Everything is in ems of the face, so one shaping serves every size.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/bidi.h"
#include "platform/gdi/font_match.h"

namespace win::gdi {

struct ShapedGlyph {
  FT_UInt index;
  std::uint32_t cluster; // byte offset in the item of the cluster's first character
  double advance;        // ems
  double xOffset, yOffset;
};

// A cluster in logical order: the bytes from begin up to the next cluster's.
// A cluster that starts with a mark or a joiner belongs to the character
// before it: no fit or break falls between them.
struct ShapedCluster {
  std::uint32_t begin;
  double advance; // ems
  bool joinsPrevious;
};

struct ShapedItem {
  std::vector<ShapedGlyph> glyphs; // in visual order
  std::vector<ShapedCluster> clusters;
  double advance = 0;
  // The item's text as UTF-8 and, in glyph order, the clusters that tie its
  // glyphs to it, for a searchable PDF; textValid is false when they do not
  // add up (the glyphs are then drawn without their text).
  std::string utf8;
  std::vector<cairo_text_cluster_t> textClusters;
  bool textValid = false;
  // Left to right, each glyph the face's own for one character in turn: the
  // glyphs alone give the text back, as unshaped text would.
  bool plain = false;
};

struct Item {
  std::size_t begin = 0, end = 0; // bytes of the run
  std::uint16_t face = 0;         // of the chain
  std::uint8_t level = 0;         // odd: right to left
  bool control = false;           // measured as a space, drawn as nothing
  std::shared_ptr<const ShapedItem> shaped;
};

// Reads the items of a run in logical order, one at a time, so that a fit
// shapes no more than the part it measures.
class ItemReader {
public:
  ItemReader(const FontChain &chain, std::string_view text, RunLevels levels, double spaceEms);
  bool Next(Item &out);

private:
  const FontChain &chain_;
  std::string_view text_;
  RunLevels levels_;
  std::size_t pos_ = 0;
  double spaceEms_;
  std::shared_ptr<const ShapedItem> control_; // made when a control character comes
};

} // namespace win::gdi
