// Faces embedded as subsets that keep their glyph ids.
#include "drivers/common/pdf/embedded_font.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "drivers/common/pdf/deflater.h"
#include "drivers/common/pdf/number_text.h"
#include "drivers/common/pdf/object_file.h"
#include "drivers/common/pdf/unicode_text.h"
#include "platform/internal/errors.h"

namespace win::pdfwriter {
namespace {

// Gathers what a document's pages use of one face, then writes it as PDF font objects. While pages
// are drawn, glyphs are marked as used and their widths and text are recorded in vectors indexed
// by glyph id, which grow on demand. At the end write reads these records: the subset, the W array
// and the name tag go by used_, the ToUnicode map by text_ and several_. It must therefore run
// after the last glyph is drawn. kSeveral in text_ sends the reader to several_; it lies outside
// Unicode's range, so no real character collides with it.
constexpr char32_t kSeveral = 0xFFFFFFFF;
// A CMap block holds at most this many entries.
constexpr int kCMapBlock = 100;

// The bytes of one table of the face (empty when it has none), kept alive
// by the blob the caller destroys.
struct Table {
  explicit Table(hb_face_t *face, hb_tag_t tag) : blob(hb_face_reference_table(face, tag)) {
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    bytes = std::string_view(data ? data : "", data ? length : 0);
  }
  ~Table() { hb_blob_destroy(blob); }
  Table(const Table &) = delete;
  Table &operator=(const Table &) = delete;

  int s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  unsigned u16(std::size_t at) const {
    // A read past the end gives 0, so a missing or short table yields zeros and needs no check by
    // the caller.
    if (at + 2 > bytes.size()) {
      return 0;
    }
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
  }
  std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }

  hb_blob_t *blob;
  std::string_view bytes;
};

bool HasTable(hb_face_t *face, hb_tag_t tag) {
  hb_blob_t *blob = hb_face_reference_table(face, tag);
  const bool has = hb_blob_get_length(blob) > 0;
  hb_blob_destroy(blob);
  return has;
}

// Tables that only shaping and hinting read: a printed page needs none.
constexpr hb_tag_t kDroppedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'), HB_TAG('k', 'e', 'r', 'x'),
    HB_TAG('D', 'S', 'I', 'G'), HB_TAG('h', 'd', 'm', 'x'), HB_TAG('V', 'D', 'M', 'X'),
    HB_TAG('L', 'T', 'S', 'H'), HB_TAG('g', 'a', 's', 'p'), HB_TAG('v', 'h', 'e', 'a'),
    HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'),
};

} // namespace

EmbeddedFont::EmbeddedFont(const std::string &file, int index, int object)
    : file_(file), index_(index), object_(object) {
  hb_blob_t *blob = hb_blob_create_from_file_or_fail(file.c_str());
  // If the file cannot be opened, the face is made over the empty blob: it has no glyphs,
  // outlines_ stays None and write leaves the program out. The face holds its own reference to the
  // blob, so ours is released right after.
  face_ = hb_face_create(blob ? blob : hb_blob_get_empty(), static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  // At least 1, because widths and metrics are divided by it.
  upem_ = std::max(1u, hb_face_get_upem(face_));
  font_ = hb_font_create(face_);
  // With the scale equal to the units per em, HarfBuzz reports advances and metrics in font units,
  // which the 1000 / upem_ conversions below rely on.
  hb_font_set_scale(font_, static_cast<int>(upem_), static_cast<int>(upem_));
  if (hb_face_get_glyph_count(face_) > 0) {
    // Faces with neither table, such as bitmap-only ones, stay at None and are not subset.
    if (HasTable(face_, HB_TAG('g', 'l', 'y', 'f'))) {
      outlines_ = Outlines::TrueType;
    } else if (HasTable(face_, HB_TAG('C', 'F', 'F', ' '))) {
      outlines_ = Outlines::Cff;
    }
  }
}

EmbeddedFont::~EmbeddedFont() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

double EmbeddedFont::readWidth(unsigned glyph) {
  // New slots get -1 for "not read yet", since 0 is a genuine advance, as for many combining
  // marks.
  if (glyph >= widths_.size()) {
    widths_.resize(glyph + 1, -1.0);
  }
  if (widths_[glyph] < 0) {
    // For example, 1229 units in an em of 2048 are 600.09765625 thousandths, kept as 600.098.
    const double units = hb_font_get_glyph_h_advance(font_, glyph);
    // Three decimals, as the W array writes it: the page positions its
    // glyphs from the same value, and a line drifts from the face's own
    // advances by less than 1/10000 em in 300 glyphs.
    widths_[glyph] = std::round(units * 1000.0 / upem_ * 1000) / 1000;
  }
  return widths_[glyph];
}

// The first character wins: once a glyph stands for U+0041, a call with U+0391 returns false and
// leaves the entry alone. A codepoint of 0 leaves the slot free, because 0 means no entry.
bool EmbeddedFont::map(unsigned glyph, char32_t codepoint) {
  if (glyph >= text_.size()) {
    text_.resize(glyph + 1, 0);
  }
  if (text_[glyph] == 0) {
    text_[glyph] = codepoint;
    return true;
  }
  return text_[glyph] == codepoint;
}

void EmbeddedFont::mapIfFree(unsigned glyph, std::u32string_view text) {
  if (text.empty()) {
    return;
  }
  // A single character takes the ordinary path, so kSeveral stands only for texts of two or more.
  if (text.size() == 1) {
    mapsTo(glyph, text[0]);
    return;
  }
  if (glyph >= text_.size()) {
    text_.resize(glyph + 1, 0);
  }
  // The mark and the text are stored together: toUnicodeMap fetches the text with at(), which
  // throws if the glyph has no entry in several_.
  if (text_[glyph] == 0) {
    text_[glyph] = kSeveral;
    several_.emplace(glyph, text);
  }
}

// Returns an empty string on each failure, which write takes to mean that the font goes out
// without its program.
std::string EmbeddedFont::subsetProgram() const {
  if (outlines_ == Outlines::None) {
    return {};
  }
  hb_subset_input_t *input = hb_subset_input_create_or_fail();
  if (!input) {
    return {};
  }
  // This set and the one of dropped tables belong to input and are freed with it.
  hb_set_t *glyphs = hb_subset_input_glyph_set(input);
  // Glyph 0 is the missing-glyph box and is kept even if no page has marked it.
  hb_set_add(glyphs, 0);
  for (std::size_t g = 0; g < used_.size(); ++g) {
    if (used_[g]) {
      hb_set_add(glyphs, static_cast<hb_codepoint_t>(g));
    }
  }
  hb_set_t *dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag : kDroppedTables) {
    hb_set_add(dropped, tag);
  }
  // The pages name glyphs by their ids in the whole face; the missing-glyph
  // box must still draw.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE |
                                       HB_SUBSET_FLAGS_NO_HINTING);
  hb_face_t *subset = hb_subset_or_fail(face_, input);
  hb_subset_input_destroy(input);
  if (!subset) {
    return {};
  }
  hb_blob_t *blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char *data = hb_blob_get_data(blob, &length);
  // The bytes belong to the blob, so they are copied before it is destroyed.
  std::string program(data ? data : "", data ? length : 0);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  return program;
}

// Each block starts with its entry count, which is known only once the block is full or the glyphs
// run out, so entries are collected apart and flushed. With 250 mapped glyphs the blocks hold 100,
// 100 and 50.
std::string EmbeddedFont::toUnicodeMap() const {
  std::string entries;
  int inBlock = 0;
  std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const auto flush = [&] {
    if (inBlock == 0) {
      return;
    }
    AppendInt(out, inBlock);
    out += " beginbfchar\n";
    out += entries;
    out += "endbfchar\n";
    entries.clear();
    inBlock = 0;
  };
  // Codes are two bytes wide in Identity-H, so the map stops at glyph FFFF.
  for (std::size_t g = 0; g < text_.size() && g <= 0xFFFF; ++g) {
    if (text_[g] == 0) {
      continue;
    }
    entries.push_back('<');
    AppendUtf16Hex(entries, static_cast<char32_t>(g));
    entries += "> <";
    if (text_[g] == kSeveral) {
      for (char32_t c : several_.at(static_cast<unsigned>(g))) {
        AppendUtf16Hex(entries, c);
      }
    } else {
      AppendUtf16Hex(entries, text_[g]);
    }
    entries += ">\n";
    if (++inBlock == kCMapBlock) {
      flush();
    }
  }
  flush();
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

// Neighbouring used glyphs share one list: glyphs 3, 4 and 7 with widths 500, 600 and 250 give [3
// [500 600] 7 [250]]. The inner loop advances g itself, so the outer one resumes at the first
// unused glyph. With no glyph used the result is [].
std::string EmbeddedFont::widthArray() const {
  std::string out = "[";
  std::size_t g = 0;
  while (g < used_.size()) {
    if (!used_[g]) {
      ++g;
      continue;
    }
    AppendInt(out, static_cast<std::int64_t>(g));
    out += " [";
    for (bool first = true; g < used_.size() && used_[g]; ++g, first = false) {
      if (!first) {
        out.push_back(' ');
      }
      // This method is const and cannot read widths from the face: a used glyph whose width was
      // never asked for is written as 0.
      AppendReal(out, g < widths_.size() && widths_[g] >= 0 ? widths_[g] : 0, 3);
    }
    out += "] ";
  }
  if (out.back() == ' ') {
    out.pop_back();
  }
  out.push_back(']');
  return out;
}

// The PostScript name with a subset tag made from the glyphs used, so that
// two subsets of one face in two files are told apart.
std::string EmbeddedFont::baseName() const {
  char name[128] = {};
  unsigned size = sizeof name;
  // A name that does not fit the buffer is cut short. If the face has none, name stays empty and
  // the file's stem is used.
  hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  std::string base = name;
  if (base.empty()) {
    base = std::filesystem::path(file_).stem().string();
  }
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](std::uint64_t v) {
    hash ^= v;
    hash *= 1099511628211ull;
  };
  // The tag depends only on the face index and the used glyph ids, taken in rising order, so the
  // same glyphs give the same tag on every run.
  mix(static_cast<std::uint64_t>(index_));
  for (std::size_t g = 0; g < used_.size(); ++g) {
    if (used_[g]) {
      mix(g);
    }
  }
  std::string tag;
  // PDF wants six capital letters here. Each is the remainder by 26, lowest first: a hash of 27
  // would give BBAAAA.
  for (int i = 0; i < 6; ++i) {
    tag.push_back(static_cast<char>('A' + hash % 26));
    hash /= 26;
  }
  return tag + "+" + NameText(base);
}

bool EmbeddedFont::write(ObjectFile &file, Deflater &deflater) const {
  const std::string program = subsetProgram();
  const bool embedded = !program.empty();
  if (!embedded) {
    internal::Fail("PDF", "cannot embed the font " + file_ + ": its outlines cannot be subset");
  }
  // The objects name each other, so their numbers are reserved before any is written. The font's
  // own number, object_, came from the caller.
  const int cid = file.reserve();
  const int descriptor = file.reserve();
  const int map = file.reserve();
  const int fontFile = embedded ? file.reserve() : 0;
  const std::string name = baseName();

  std::string out = "<</Type /Font /Subtype /Type0 /BaseFont /" + name +
                    " /Encoding /Identity-H /DescendantFonts [";
  AppendRef(out, cid);
  out += "] /ToUnicode ";
  AppendRef(out, map);
  out += ">>";
  file.write(object_, out);

  const bool cff = outlines_ == Outlines::Cff;
  out = cff ? "<</Type /Font /Subtype /CIDFontType0" : "<</Type /Font /Subtype /CIDFontType2";
  out += " /BaseFont /" + name +
         " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
         " /FontDescriptor ";
  AppendRef(out, descriptor);
  out += " /W " + widthArray();
  // Only CIDFontType2 takes this entry. Identity is right because the subset keeps the face's
  // glyph ids.
  if (!cff) {
    out += " /CIDToGIDMap /Identity";
  }
  out += ">>";
  file.write(cid, out);

  const Table head(face_, HB_TAG('h', 'e', 'a', 'd'));
  const Table post(face_, HB_TAG('p', 'o', 's', 't'));
  // Font units to whole thousandths of an em: 1854 in an em of 2048 becomes 905.
  const auto em = [this](double units) { return std::round(units * 1000.0 / upem_); };
  hb_position_t ascent = 0, descent = 0, capHeight = 0;
  hb_ot_metrics_get_position_with_fallback(font_, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
  hb_ot_metrics_get_position_with_fallback(font_, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
  hb_ot_metrics_get_position_with_fallback(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight);
  // The angle is a signed 16.16 fixed-point number: FFF40000 is -12 degrees. The cast to a signed
  // type is what keeps the minus.
  const double italicAngle = static_cast<std::int32_t>(post.u32(4)) / 65536.0;
  const bool fixedPitch = post.u32(12) != 0;
  // Symbolic: the glyphs are named by id, not by a standard encoding.
  const int flags = 4 | (fixedPitch ? 1 : 0) | (italicAngle != 0 ? 64 : 0);
  out = "<</Type /FontDescriptor /FontName /" + name + " /Flags ";
  AppendInt(out, flags);
  out += " /FontBBox [";
  // xMin, yMin, xMax and yMax lie at these offsets in head, already in the order that FontBBox
  // wants.
  for (std::size_t at : {36u, 38u, 40u, 42u}) {
    AppendReal(out, em(head.s16(at)), 0);
    out += at == 42 ? "]" : " ";
  }
  out += " /ItalicAngle ";
  AppendReal(out, italicAngle, 2);
  out += " /Ascent ";
  AppendReal(out, em(ascent), 0);
  out += " /Descent ";
  AppendReal(out, em(descent), 0);
  out += " /CapHeight ";
  AppendReal(out, em(capHeight), 0);
  out += " /StemV 80";
  if (embedded) {
    out += cff ? " /FontFile3 " : " /FontFile2 ";
    AppendRef(out, fontFile);
  }
  out += ">>";
  file.write(descriptor, out);

  std::string packed;
  const std::string cmap = toUnicodeMap();
  deflater.compress(cmap, packed);
  file.writeStream(map, "/Filter /FlateDecode", packed);
  if (embedded) {
    // compress replaces what packed holds, so the map's stream has to be written before this.
    deflater.compress(program, packed);
    std::string entries = "/Filter /FlateDecode";
    if (cff) {
      entries += " /Subtype /OpenType";
    } else {
      // Length1 is the size before compression, hence program and not packed.
      entries += " /Length1 ";
      AppendInt(entries, static_cast<std::int64_t>(program.size()));
    }
    file.writeStream(fontFile, entries, packed);
  }
  return embedded;
}

} // namespace win::pdfwriter
