// Shaping with HarfBuzz. A run of text is split into items of one face, one
// script, one bidi level and one word (so that shaped words can be cached
// and reused), and each item is shaped into glyphs with their clusters.
// Everything is in ems of the face, so one shaping serves every size.
#pragma once

#include <cairo.h>
#include <hb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/bidi.h"
#include "platform/gdi/font_match.h"
#include "platform/gdi/latin_glyphs.h"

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
  // Left to right, each glyph the face's own for one character in turn: the
  // glyphs alone give the text back, as unshaped text would.
  bool plain = false;
  // Otherwise, in glyph order, the clusters that tie its glyphs to its text
  // (as UTF-8), for a searchable PDF; textValid is false when they do not
  // add up (the glyphs are then drawn without their text).
  std::vector<cairo_text_cluster_t> textClusters;
  bool textValid = false;
};

struct Item {
  std::size_t begin = 0, end = 0; // bytes of the run
  std::uint16_t face = 0;         // of the chain
  std::uint8_t level = 0;         // odd: right to left
  bool control = false;           // measured as a space, drawn as nothing
  std::shared_ptr<const ShapedItem> shaped;
  // Set instead of shaped for a left-to-right run of Latin characters that
  // the face shapes as themselves: each character is one cluster of one
  // glyph, glyph[c] at advance[c], read from the text.
  const LatinGlyphs *latin = nullptr;
};

// The glyph runs' stand-in for the shaping of a Latin item: plain, as the
// shaping of such a run is.
const ShapedItem &LatinPart();

namespace reading {

// A character as the reader sees it.
struct CharInfo {
  char32_t cp;
  hb_script_t script;
  std::uint8_t length;
  bool joins; // a mark or a joiner: part of the character before it
  bool control;
  bool space;
};

// A character with its marks.
struct Cluster {
  std::size_t end;
  std::uint16_t face;
  bool hasNext; // next holds the character at end
  CharInfo next;
};

} // namespace reading

// Reads the items of a run in logical order, one at a time from byte start,
// so that a fit shapes no more than the part it measures.
class ItemReader {
public:
  ItemReader(const FontChain &chain, std::string_view text, RunLevels levels, double spaceEms,
             std::size_t start = 0);
  bool Next(Item &out);

private:
  using CharInfo = reading::CharInfo;
  using Cluster = reading::Cluster;
  // A run of characters that face shapes as themselves, read from its table
  // alone, the first character being one; false when the run is empty.
  bool ReadLatin(const CharInfo &first, std::uint16_t face, Item &out);
  const LatinGlyphs &LatinOf(std::uint16_t face) {
    if (latin_ == nullptr || face != latinFace_) {
      FindLatin(face);
    }
    return *latin_;
  }
  void FindLatin(std::uint16_t face);
  // The cluster of base, which the mark or joiner next at end follows: its
  // end, the face that has all its characters, and the character after it.
  Cluster AddMarks(CharInfo base, std::size_t end, CharInfo next, std::uint8_t level);
  std::uint8_t LevelAt(std::size_t pos) const {
    return levels_.levels ? levels_.levels->At(levels_.offset + pos) : 0;
  }

  const FontChain &chain_;
  std::string_view text_;
  RunLevels levels_;
  std::size_t pos_ = 0;
  double spaceEms_;
  std::shared_ptr<const ShapedItem> control_; // made when a control character comes
  std::vector<char32_t> cluster_;             // scratch: the characters of a cluster
  // The character read where the last item ended, which starts the next.
  std::size_t pendingAt_ = static_cast<std::size_t>(-1);
  CharInfo pending_{};
  const LatinGlyphs *latin_ = nullptr; // the table of latinFace_
  std::uint16_t latinFace_ = 0;
};

// The items of the run last read, kept so that fitting a piece, measuring it
// and drawing it read it once. A run reuses them where its bytes, chain and
// levels are the same: matched by content, never by address.
class ItemMemo {
public:
  // Calls fn(item) for the items of text in logical order until it returns
  // false.
  template <typename Fn>
  void ForEach(const FontChain &chain, std::string_view text, RunLevels levels, double spaceEms,
               Fn &&fn) {
    const std::size_t reused = Reusable(chain, text, levels);
    for (std::size_t i = 0; i < reused; ++i) {
      if (!fn(items_[i])) {
        return;
      }
    }
    const std::size_t from = reused > 0 ? items_[reused - 1].end : 0;
    ItemReader reader(chain, text, levels, spaceEms, from);
    Item item;
    bool more = true;
    bool extended = false;
    while (more && reader.Next(item)) {
      if (!extended) {
        Keep(chain, levels, reused);
        extended = true;
      }
      items_.push_back(item);
      more = fn(item);
    }
    if (extended) {
      Seen(text);
    }
  }

  // Forgets every item: the next run is read anew.
  void Clear();

private:
  std::size_t Reusable(const FontChain &chain, std::string_view text, RunLevels levels) const;
  // Starts a new record from the first kept items of the old one.
  void Keep(const FontChain &chain, RunLevels levels, std::size_t kept);
  void Seen(std::string_view text);

  const FontChain *chain_ = nullptr;
  std::uint64_t levelsId_ = 0;
  std::size_t offset_ = 0;
  std::string text_; // the bytes the items were read from, and the one after
  std::vector<Item> items_;
};

// The memo the core's fonts share.
ItemMemo &SharedItemMemo();

} // namespace win::gdi
