// One face of a document, as the PDF embeds it: the glyphs its pages use,
// their widths, and what each glyph's text is. At the end of the document
// it becomes a Type 0 font over a CID font whose CIDs are the face's glyph
// ids (Identity-H), with a subset made by HarfBuzz that keeps those ids:
// CIDFontType2 with FontFile2 for TrueType outlines, CIDFontType0 with an
// OpenType FontFile3 for CFF ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct hb_face_t hb_face_t;
typedef struct hb_font_t hb_font_t;

namespace win::pdfwriter {

class ObjectFile;
class Deflater;

enum class Outlines { TrueType, Cff, None };

class EmbeddedFont {
public:
  // The face index inside file; the font's objects start at number object.
  EmbeddedFont(const std::string &file, int index, int object);
  ~EmbeddedFont();
  EmbeddedFont(const EmbeddedFont &) = delete;
  EmbeddedFont &operator=(const EmbeddedFont &) = delete;

  int object() const { return object_; }
  Outlines outlines() const { return outlines_; }
  // The glyph's advance in 1/1000 em, as its W entry gives it.
  double width(unsigned glyph) {
    return glyph < widths_.size() && widths_[glyph] >= 0 ? widths_[glyph] : readWidth(glyph);
  }
  // Marks the glyph as used.
  void use(unsigned glyph) {
    if (glyph >= used_.size()) {
      used_.resize(glyph + 1, false);
    }
    used_[glyph] = true;
  }
  // Ties a glyph to the one character it draws: true when its ToUnicode
  // entry gives that character back (the entry is made on first use, and
  // never changes after), false when it holds something else.
  bool mapsTo(unsigned glyph, char32_t codepoint) {
    if (glyph < text_.size() && text_[glyph] != 0) {
      return text_[glyph] == codepoint;
    }
    return map(glyph, codepoint);
  }
  // The same for a glyph that draws several characters (a ligature); the
  // entry is made only if the glyph has none.
  void mapIfFree(unsigned glyph, std::u32string_view text);

  // Writes the font's objects (its number is object()); deflater packs the
  // font file and the map. False when the face cannot be subset: the font
  // is then written without its program (the failure is recorded).
  bool write(ObjectFile &file, Deflater &deflater) const;

  // The subset alone, for tests: the font program as embedded, empty when
  // it cannot be made.
  std::string subsetProgram() const;
  // The ToUnicode CMap as embedded, uncompressed.
  std::string toUnicodeMap() const;
  // The W array as embedded.
  std::string widthArray() const;

private:
  double readWidth(unsigned glyph);
  bool map(unsigned glyph, char32_t codepoint);
  std::string baseName() const;

  std::string file_;
  int index_;
  int object_;
  hb_face_t *face_ = nullptr;
  hb_font_t *font_ = nullptr;
  Outlines outlines_ = Outlines::None;
  double upem_ = 1000;
  std::vector<bool> used_;
  std::vector<double> widths_; // by glyph; < 0 until read
  std::vector<char32_t> text_; // by glyph: its one character, 0 none, kSeveral
  std::unordered_map<unsigned, std::u32string> several_;
};

} // namespace win::pdfwriter
