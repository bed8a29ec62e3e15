// Items and their shaping with HarfBuzz, with a cache of shaped words.
#include "platform/gdi/shaper.h"

#include <hb.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/gdi/bidi.h"
#include "platform/kernel/charset.h"

namespace win::gdi {
namespace {

// Bytes of one item at most: a word with no end is shaped in parts, so the
// work of a fit stays near the part it measures.
constexpr std::size_t kMaxItemBytes = 256;
// Shaped words in one generation of the cache.
constexpr std::size_t kGeneration = 4096;

// Control characters take a space's width and draw nothing.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

bool IsJoiner(char32_t cp) {
  return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool IsNeutral(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

using reading::CharInfo;

// Measured from the Latin tables (a test turns it off, to compare the two),
// and how many items were, for the test to see that they are.
bool latinTables = true;
std::size_t latinItems = 0;

CharInfo Classify(std::string_view text, std::size_t pos) {
  // ASCII, most of most text, is itself in UTF-8 and in the byte fallback.
  if (const char32_t b = static_cast<unsigned char>(text[pos]); b < 0x80) {
    const char32_t lower = b | 0x20;
    const bool letter = lower >= U'a' && lower <= U'z';
    return {b, letter ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON, 1, false, IsControl(b), b == U' '};
  }
  const charset::Char c = charset::Decode(text, pos);
  hb_unicode_funcs_t *funcs = hb_unicode_funcs_get_default();
  CharInfo info{c.codepoint,
                hb_unicode_script(funcs, c.codepoint),
                static_cast<std::uint8_t>(c.length),
                false,
                IsControl(c.codepoint),
                false};
  const hb_unicode_general_category_t gc = hb_unicode_general_category(funcs, c.codepoint);
  info.joins = gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
               gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
               gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || IsJoiner(c.codepoint);
  return info;
}

hb_buffer_t *Buffer() {
  static hb_buffer_t *buffer = hb_buffer_create();
  return buffer;
}

// The clusters of the glyphs in glyph order, each with the UTF-8 bytes of
// its characters: from its cluster value to the next value up (the first
// from the item's start, the last to its end).
void TieGlyphsToText(ShapedItem &item, std::string_view text) {
  std::vector<std::size_t> utf8At(text.size() + 1, 0);
  std::string utf8;
  for (std::size_t pos = 0; pos < text.size();) {
    const charset::Char c = charset::Decode(text, pos);
    utf8At[pos] = utf8.size();
    charset::AppendUtf8(utf8, text, pos, c);
    pos += static_cast<std::size_t>(c.length);
  }
  utf8At[text.size()] = utf8.size();
  std::vector<std::uint32_t> values;
  for (const ShapedGlyph &g : item.glyphs) {
    values.push_back(g.cluster);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::size_t bytes = 0;
  std::size_t glyphs = 0;
  for (std::size_t i = 0; i < item.glyphs.size();) {
    const std::uint32_t value = item.glyphs[i].cluster;
    std::size_t j = i;
    while (j < item.glyphs.size() && item.glyphs[j].cluster == value) {
      ++j;
    }
    const auto it = std::lower_bound(values.begin(), values.end(), value);
    const std::size_t from = it == values.begin() ? 0 : std::min<std::size_t>(value, text.size());
    const std::size_t to =
        it + 1 == values.end() ? text.size() : std::min<std::size_t>(*(it + 1), text.size());
    const int n = static_cast<int>(utf8At[to] - utf8At[from]);
    item.textClusters.push_back({n, static_cast<int>(j - i)});
    bytes += static_cast<std::size_t>(n);
    glyphs += j - i;
    i = j;
  }
  item.textValid = !item.glyphs.empty() && bytes == utf8.size() && glyphs == item.glyphs.size();
}

std::shared_ptr<const ShapedItem> Shape(FontFile &file, std::string_view text, bool rtl,
                                        hb_script_t script) {
  auto item = std::make_shared<ShapedItem>();
  hb_font_t *font = file.ShapingFont();
  hb_buffer_t *buffer = Buffer();
  hb_buffer_reset(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  // Scratch space kept from one shaping to the next.
  static std::vector<std::pair<std::uint32_t, bool>> starts; // each character: offset, joins
  static std::vector<std::pair<std::uint32_t, double>> sums;
  starts.clear();
  sums.clear();
  for (std::size_t pos = 0; pos < text.size();) {
    const CharInfo c = Classify(text, pos);
    hb_buffer_add(buffer, c.cp, static_cast<unsigned>(pos));
    starts.emplace_back(static_cast<std::uint32_t>(pos), c.joins);
    pos += static_cast<std::size_t>(c.length);
  }
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, IsNeutral(script) ? HB_SCRIPT_COMMON : script);
  hb_buffer_set_language(buffer, hb_language_get_default());
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  if (font) {
    hb_shape(font, buffer, nullptr, 0);
  }
  unsigned count = 0;
  const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  const double upem = file.UnitsPerEm();
  for (unsigned i = 0; font && i < count; ++i) {
    const ShapedGlyph g{infos[i].codepoint, infos[i].cluster, positions[i].x_advance / upem,
                        positions[i].x_offset / upem, positions[i].y_offset / upem};
    item->glyphs.push_back(g);
    item->advance += g.advance;
    sums.emplace_back(g.cluster, g.advance);
  }
  std::sort(sums.begin(), sums.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  for (const auto &[cluster, advance] : sums) {
    if (!item->clusters.empty() && item->clusters.back().begin == cluster) {
      item->clusters.back().advance += advance;
      continue;
    }
    const auto it = std::lower_bound(starts.begin(), starts.end(), std::make_pair(cluster, false));
    const bool joins = it != starts.end() && it->first == cluster && it->second;
    item->clusters.push_back({cluster, advance, joins});
  }
  item->plain = !rtl && item->glyphs.size() == starts.size();
  for (std::size_t i = 0; item->plain && i < starts.size(); ++i) {
    const ShapedGlyph &g = item->glyphs[i];
    item->plain = g.cluster == starts[i].first &&
                  g.index == file.GlyphOf(charset::Decode(text, starts[i].first).codepoint);
  }
  if (!item->plain) {
    TieGlyphsToText(*item, text);
  }
  if (item->clusters.empty() || item->clusters.front().begin != 0) {
    // Nothing shaped (no font) or a first character merged away: the item
    // still starts a cluster at its first byte.
    item->clusters.insert(item->clusters.begin(), {0, 0, false});
  }
  return item;
}

// Shaped words, per chain, face, direction and script: the words of the
// current generation, and of the one before, which a word is taken back
// from when it comes again. Two small tables stay quick to search, and a
// word seen once (a line number) leaves with its generation.
class WordCache {
public:
  std::shared_ptr<const ShapedItem> Find(const std::string &key) {
    if (auto it = young_.find(key); it != young_.end()) {
      return it->second;
    }
    if (auto it = old_.find(key); it != old_.end()) {
      auto shaped = it->second;
      Add(key, shaped);
      return shaped;
    }
    return nullptr;
  }
  void Add(const std::string &key, std::shared_ptr<const ShapedItem> shaped) {
    if (young_.size() >= kGeneration) {
      old_ = std::move(young_);
      young_.clear();
    }
    young_.emplace(key, std::move(shaped));
  }

private:
  std::unordered_map<std::string, std::shared_ptr<const ShapedItem>> young_, old_;
};

std::shared_ptr<const ShapedItem> CachedShape(const FontChain &chain, std::uint16_t face,
                                              std::string_view text, bool rtl, hb_script_t script) {
  static WordCache cache;
  static std::string key;
  const void *chainId = &chain;
  const std::uint32_t tag = static_cast<std::uint32_t>(script);
  key.clear();
  key.append(reinterpret_cast<const char *>(&chainId), sizeof chainId);
  key.append(reinterpret_cast<const char *>(&face), sizeof face);
  key.append(reinterpret_cast<const char *>(&tag), sizeof tag);
  key.push_back(rtl ? 'R' : 'L');
  // A word of digits is most often a number met once (a line number, an
  // amount): it is shaped without filling the cache.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return Shape(*chain.Faces()[face].file, text, rtl, script);
  }
  key.append(text);
  if (auto shaped = cache.Find(key)) {
    return shaped;
  }
  auto shaped = Shape(*chain.Faces()[face].file, text, rtl, script);
  cache.Add(key, shaped);
  return shaped;
}

} // namespace

ItemReader::ItemReader(const FontChain &chain, std::string_view text, RunLevels levels,
                       double spaceEms, std::size_t start)
    : chain_(chain), text_(text), levels_(levels), pos_(start), spaceEms_(spaceEms) {}

bool ItemReader::Next(Item &out) {
  if (pos_ >= text_.size()) {
    return false;
  }
  // The character that ended the item before was read with it.
  const CharInfo first = pendingAt_ == pos_ ? pending_ : Classify(text_, pos_);
  out = Item{};
  out.begin = pos_;
  out.level = LevelAt(pos_);
  if (first.control) {
    if (!control_) {
      auto control = std::make_shared<ShapedItem>();
      control->clusters.push_back({0, spaceEms_, false});
      control->advance = spaceEms_;
      control_ = std::move(control);
    }
    out.end = pos_ + static_cast<std::size_t>(first.length);
    out.control = true;
    out.shaped = control_;
    pos_ = out.end;
    return true;
  }
  const std::uint16_t firstFace = chain_.Lookup(first.cp).face;
  if (latinTables && first.cp < 0x100 && (out.level & 1) == 0 &&
      LatinOf(firstFace).glyph[first.cp] != 0 && ReadLatin(first, firstFace, out)) {
    pos_ = out.end;
    return true;
  }
  const std::uint8_t level = out.level;
  // Reads the cluster whose base stands at start: its end and face, and the
  // character after it. Most characters stand alone; the characters of a
  // cluster are gathered only once a mark or a joiner follows. Kept in
  // locals, not a struct that is copied, as this runs for every character.
  const auto readCluster = [&](std::size_t start, CharInfo base, std::uint16_t baseFace,
                               std::size_t &clusterEnd, std::uint16_t &clusterFace, bool &more,
                               CharInfo &after) {
    clusterEnd = start + static_cast<std::size_t>(base.length);
    clusterFace = baseFace;
    more = clusterEnd < text_.size();
    if (more) {
      after = Classify(text_, clusterEnd);
      if (after.joins && LevelAt(clusterEnd) == level) {
        const Cluster marked = AddMarks(base, clusterEnd, after, level);
        clusterEnd = marked.end;
        clusterFace = marked.face;
        more = marked.hasNext;
        after = marked.next;
      }
    }
  };
  std::size_t end = 0;
  bool hasNext = false;
  CharInfo next{};
  readCluster(pos_, first, firstFace, end, out.face, hasNext, next);
  hb_script_t script = first.script;
  // A space is a word of its own; anything else runs to the next space,
  // cluster by cluster. Where the loop stops, next is the character at end.
  while (!first.space && hasNext) {
    if (next.control || next.space || next.joins || LevelAt(end) != level ||
        end - pos_ >= kMaxItemBytes) {
      break;
    }
    if (!IsNeutral(script) && !IsNeutral(next.script) && next.script != script) {
      break;
    }
    std::size_t clusterEnd = 0;
    std::uint16_t clusterFace = 0;
    bool hasAfter = false;
    CharInfo after{};
    readCluster(end, next, chain_.Lookup(next.cp).face, clusterEnd, clusterFace, hasAfter, after);
    if (clusterFace != out.face) {
      break;
    }
    if (IsNeutral(script)) {
      script = next.script;
    }
    end = clusterEnd;
    hasNext = hasAfter;
    next = after;
  }
  if (hasNext) {
    pendingAt_ = end;
    pending_ = next;
  }
  out.end = end;
  out.shaped = CachedShape(chain_, out.face, text_.substr(pos_, out.end - pos_),
                           (out.level & 1) != 0, script);
  pos_ = out.end;
  return true;
}

bool ItemReader::ReadLatin(const CharInfo &first, std::uint16_t face, Item &out) {
  const LatinGlyphs &latin = *latin_;
  std::size_t last = pos_;
  std::size_t end = pos_ + static_cast<std::size_t>(first.length);
  while (end < text_.size() && end - pos_ < kMaxItemBytes) {
    const charset::Char c = charset::Decode(text_, end);
    if (c.codepoint >= 0x100 || latin.glyph[c.codepoint] == 0 ||
        chain_.Lookup(c.codepoint).face != face || LevelAt(end) != out.level) {
      break;
    }
    last = end;
    end += static_cast<std::size_t>(c.length);
  }
  // A mark after the run belongs with the character before it, shaped.
  if (end < text_.size()) {
    const CharInfo after = Classify(text_, end);
    if (after.joins) {
      end = last;
    } else {
      pendingAt_ = end;
      pending_ = after;
    }
  }
  if (end == pos_) {
    return false;
  }
  out.face = face;
  out.end = end;
  out.latin = &latin;
  ++latinItems;
  return true;
}

void ItemReader::FindLatin(std::uint16_t face) {
  latin_ = &chain_.Faces()[face].file->Latin();
  latinFace_ = face;
}

reading::Cluster ItemReader::AddMarks(CharInfo base, std::size_t end, CharInfo next,
                                      std::uint8_t level) {
  Cluster cluster{end, 0, true, next};
  cluster_.assign(1, base.cp);
  while (cluster.hasNext && cluster.next.joins && LevelAt(cluster.end) == level) {
    cluster_.push_back(cluster.next.cp);
    cluster.end += static_cast<std::size_t>(cluster.next.length);
    cluster.hasNext = cluster.end < text_.size();
    if (cluster.hasNext) {
      cluster.next = Classify(text_, cluster.end);
    }
  }
  cluster.face = chain_.ClusterFace(cluster_.data(), cluster_.size());
  return cluster;
}

// Items of the record stay good for a run while the bytes they cover, and
// the one after each (which ended it), are the same; an item that ended
// the record's text is good only for a run that ends there too.
std::size_t ItemMemo::Reusable(const FontChain &chain, std::string_view text,
                               RunLevels levels) const {
  const std::uint64_t id = levels.levels ? levels.levels->Id() : 0;
  if (&chain != chain_ || id != levelsId_ || (id != 0 && levels.offset != offset_)) {
    return 0;
  }
  const std::size_t common = std::min(text.size(), text_.size());
  const std::size_t same = static_cast<std::size_t>(
      std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(common), text_.begin())
          .first -
      text.begin());
  std::size_t n = 0;
  while (n < items_.size() && items_[n].end <= same &&
         (items_[n].end < same || items_[n].end == text.size())) {
    ++n;
  }
  return n;
}

void ItemMemo::Keep(const FontChain &chain, RunLevels levels, std::size_t kept) {
  chain_ = &chain;
  levelsId_ = levels.levels ? levels.levels->Id() : 0;
  offset_ = levels.levels ? levels.offset : 0;
  items_.resize(kept);
}

void ItemMemo::Seen(std::string_view text) {
  const std::size_t end = items_.empty() ? 0 : items_.back().end;
  text_.assign(text.substr(0, std::min(text.size(), end + 4)));
}

void ItemMemo::Clear() {
  chain_ = nullptr;
  items_.clear();
  text_.clear();
}

ItemMemo &SharedItemMemo() {
  static ItemMemo memo;
  return memo;
}

const ShapedItem &LatinPart() {
  static const ShapedItem part = [] {
    ShapedItem p;
    p.plain = true;
    return p;
  }();
  return part;
}

} // namespace win::gdi

namespace win::test {

void MeasureLatinFromTables(bool on) {
  gdi::latinTables = on;
  gdi::SharedItemMemo().Clear();
}

std::size_t TakeLatinItemCount() {
  return std::exchange(gdi::latinItems, 0);
}

} // namespace win::test
