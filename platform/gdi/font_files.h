// Font files: one FreeType face per file (and face index), opened once and
// kept for the life of the process, with the cairo font faces drawn from it.
// A cairo face is made once per file, so a PDF embeds each font once.
#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "platform/gdi/latin_glyphs.h"

typedef struct hb_font_t hb_font_t;

namespace win::gdi {

class FontFile {
public:
  FontFile(FT_Face face, std::string path, int index, std::string family);
  FontFile(const FontFile &) = delete;
  FontFile &operator=(const FontFile &) = delete;

  const std::string &Family() const { return family_; }
  // The file and the face's index in it, for a printer that embeds the face.
  const std::string &Path() const { return path_; }
  int Index() const { return index_; }
  FT_UInt GlyphOf(char32_t codepoint) const;
  // Unhinted advance in ems.
  double Advance(FT_UInt glyph) const;

  // Vertical metrics in ems, as the platform defines them: the cell is
  // ascent + descent, external leading is the line gap the cell leaves out.
  double Ascent() const { return ascent_; }
  double Descent() const { return descent_; }
  double ExternalLeading() const { return lineGap_; }
  double AverageWidth() const { return averageWidth_; }
  double MaxAdvance() const { return maxAdvance_; }
  bool FixedPitch() const;
  bool IsTrueType() const;
  // A face with only a symbol character map prints boxes for ordinary text.
  bool SymbolOnly() const { return symbolOnly_; }

  // The cairo face, plain or with synthetic bold.
  cairo_font_face_t *CairoFace(bool embolden);
  // The HarfBuzz font on this face, at one unit per font unit (unhinted,
  // so shaped advances scale linearly like the rest); nullptr if it cannot
  // be made.
  hb_font_t *ShapingFont();
  double UnitsPerEm() const { return upem_; }
  // The Latin characters that this face shapes as themselves (found once).
  const LatinGlyphs &Latin();

private:
  double WeightedLowercaseAverage() const;

  FT_Face face_;
  FT_Face boldFace_ = nullptr;
  std::string path_;
  int index_;
  std::string family_;
  double upem_;
  double ascent_ = 0, descent_ = 0, lineGap_ = 0, averageWidth_ = 0, maxAdvance_ = 0;
  bool symbolOnly_ = false;
  cairo_font_face_t *cairo_ = nullptr;
  cairo_font_face_t *cairoBold_ = nullptr;
  hb_font_t *shaping_ = nullptr;
  std::unique_ptr<LatinGlyphs> latin_;
};

// The file's face, or nullptr (reported) when FreeType cannot open it.
FontFile *OpenFontFile(const std::string &path, int index, const std::string &family);

} // namespace win::gdi
