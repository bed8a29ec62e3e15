// FreeType faces and their cairo faces.
#include "platform/gdi/font_files.h"

#include <cairo-ft.h>
#include <hb-ft.h>
#include <hb-ot.h>
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "platform/internal/errors.h"

namespace win::gdi {
namespace {

// The library and every face stay for the process: cairo may hold its faces
// in its caches until exit.
FT_Library Library() {
  // Initialised once, failure included: a null library is kept, and every later OpenFace then
  // returns nullptr.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      internal::Fail("fonts", "FreeType cannot be initialised");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

FT_Face OpenFace(const std::string &path, int index) {
  FT_Library lib = Library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path.c_str(), index, &face) != 0) {
    return nullptr;
  }
  // Bitmap-only faces are refused, and so is a zero em, because FontFile divides its metrics by
  // units_per_EM.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

// Letter frequencies of English text (per 1000, the space included), with
// which the platform averages the lowercase widths.
constexpr std::array<int, 27> kLowercaseWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63,
                                                   3,  6,  35, 20, 56,  56, 17, 4,  49,
                                                   56, 71, 31, 10, 18,  3,  18, 2,  166};

} // namespace

// Needs a face that passed OpenFace. Metrics are stored as fractions of the em, so callers scale
// them by the font size.
FontFile::FontFile(FT_Face face, std::string path, int index, std::string family)
    : face_(face), path_(std::move(path)), index_(index), family_(std::move(family)),
      upem_(face->units_per_EM) {
  const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto *hhea = static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // FreeType marks a missing OS/2 table with version 0xFFFF. In the fallback the descender is
  // negated, as FreeType gives it below the baseline as negative: -200 of 1000 units becomes 0.2.
  if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
    ascent_ = os2->usWinAscent / upem_;
    descent_ = os2->usWinDescent / upem_;
  } else {
    ascent_ = face->ascender / upem_;
    descent_ = -face->descender / upem_;
  }
  if (hhea) {
    const double hheaHeight = (hhea->Ascender - hhea->Descender) / upem_;
    // Whatever the cell height adds over the hhea height is taken out of the gap, so it is not
    // counted twice. With a cell of 1.15, an hhea height of 1.1 and a gap of 0.1, 0.05 remains; a
    // larger excess gives 0.
    lineGap_ = std::max(0.0, hhea->Line_Gap / upem_ - ((ascent_ + descent_) - hheaHeight));
  }
  maxAdvance_ = face->max_advance_width / upem_;
  averageWidth_ = WeightedLowercaseAverage();
  // Reached when a lowercase letter or the space is missing, or the sum is not positive. The last
  // resort is half the widest advance, or half an em, so the average always ends above zero.
  if (averageWidth_ <= 0 && os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) {
    averageWidth_ = os2->xAvgCharWidth / upem_;
  }
  if (averageWidth_ <= 0) {
    averageWidth_ = maxAdvance_ > 0 ? maxAdvance_ / 2 : 0.5;
  }
  // Stays true for a face with no charmaps at all; one charmap of another encoding clears it.
  symbolOnly_ = true;
  for (int i = 0; i < face->num_charmaps; ++i) {
    if (face->charmaps[i]->encoding != FT_ENCODING_MS_SYMBOL) {
      symbolOnly_ = false;
    }
  }
}

FT_UInt FontFile::GlyphOf(char32_t codepoint) const {
  return FT_Get_Char_Index(face_, codepoint);
}

double FontFile::Advance(FT_UInt glyph) const {
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE yields font units, so no size has to be set on the face: 1139 units of a 2048
  // em return about 0.556. A failed lookup counts as zero width.
  if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) {
    return 0;
  }
  return advance / upem_;
}

bool FontFile::FixedPitch() const {
  return FT_IS_FIXED_WIDTH(face_);
}
bool FontFile::IsTrueType() const {
  return FT_IS_SFNT(face_);
}

// The weighted average of the lowercase letters and the space, as the
// platform reports a TrueType font's average width (0 if one is missing).
double FontFile::WeightedLowercaseAverage() const {
  double sum = 0;
  for (int i = 0; i < 27; ++i) {
    // Index 26 is the space, matching the last weight. The weights add up to 1000, so a font whose
    // glyphs are all 0.6 wide averages 0.6.
    const char32_t c = i < 26 ? U'a' + i : U' ';
    const FT_UInt glyph = GlyphOf(c);
    if (glyph == 0) {
      return 0;
    }
    sum += Advance(glyph) * kLowercaseWeights[i];
  }
  return sum / 1000.0;
}

cairo_font_face_t *FontFile::CairoFace(bool embolden) {
  if (!embolden) {
    if (!cairo_) {
      cairo_ = cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_NO_HINTING);
    }
    return cairo_;
  }
  if (!cairoBold_) {
    // A second FreeType face on the same file: cairo keeps its options with
    // the FreeType face, and the plain face must stay plain.
    if (!boldFace_) {
      boldFace_ = OpenFace(path_, index_);
    }
    if (!boldFace_) {
      // Without a second face the text is drawn in the plain weight. Nothing is stored, so the
      // next bold request tries to open the file again.
      return CairoFace(false);
    }
    cairoBold_ = cairo_ft_font_face_create_for_ft_face(boldFace_, FT_LOAD_NO_HINTING);
    cairo_ft_font_face_set_synthesize(cairoBold_, CAIRO_FT_SYNTHESIZE_BOLD);
  }
  return cairoBold_;
}

hb_font_t *FontFile::ShapingFont() {
  if (!shaping_) {
    hb_face_t *face = hb_ft_face_create_referenced(face_);
    hb_font_t *font = hb_font_create(face);
    // Drops only the local reference; the font holds its own on the face.
    hb_face_destroy(face);
    hb_ot_font_set_funcs(font);
    const int upem = static_cast<int>(upem_);
    // With the scale equal to the em, shaping results come out in font units and must be divided
    // by upem_ to match Advance.
    hb_font_set_scale(font, upem, upem);
    shaping_ = font;
  }
  return shaping_;
}

const LatinGlyphs &FontFile::Latin() {
  if (!latin_) {
    hb_font_t *font = ShapingFont();
    latin_ = std::make_unique<LatinGlyphs>(font ? FindLatinGlyphs(font, upem_) : LatinGlyphs{});
  }
  return *latin_;
}

FontFile *OpenFontFile(const std::string &path, int index, const std::string &family) {
  // The family is not part of the key: a later call with another family for the same path and
  // index gets the first FontFile. The map owns the objects, so callers must not delete them.
  static std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> files;
  const auto key = std::make_pair(path, index);
  if (auto it = files.find(key); it != files.end()) {
    return it->second.get();
  }
  FT_Face face = OpenFace(path, index);
  if (!face) {
    internal::Fail("fonts", "FreeType cannot open " + path);
    // The null entry remembers the failure, so later calls return nullptr without reopening the
    // file or reporting again.
    files.emplace(key, nullptr);
    return nullptr;
  }
  auto file = std::make_unique<FontFile>(face, path, index, family);
  FontFile *raw = file.get();
  files.emplace(key, std::move(file));
  return raw;
}

} // namespace win::gdi
