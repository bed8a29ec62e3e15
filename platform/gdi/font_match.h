// Choosing the faces for a font request with fontconfig: the face that
// carries the text (one that covers ordinary text: no symbol-only or
// colour-emoji face), then the faces that lend the characters it lacks.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/font_files.h"

namespace win::gdi {

struct FontRequest {
  std::string face; // empty: the generic family of pitchAndFamily
  int weight;       // 1..1000
  bool italic;
  std::uint8_t pitchAndFamily;
  auto operator<=>(const FontRequest &) const = default;
};

// One face of a chain, with the synthesis it needs to look as requested.
struct ChainFace {
  FontFile *file;
  bool embolden;
  bool oblique;
};

struct Glyph {
  std::uint16_t face; // index into the chain's faces
  FT_UInt index;
  double advance; // ems
};

class FontChain {
public:
  virtual ~FontChain() = default;
  // faces()[0] carries the text.
  virtual const std::vector<ChainFace> &Faces() const = 0;
  // The glyph for a character: from the first face that has it, else the
  // first face's missing-glyph box.
  virtual Glyph Lookup(char32_t codepoint) const = 0;
  // The face for a character and the marks after it, shaped together: the
  // first face that covers them as they compose (so that a decomposed
  // letter takes the face its precomposed form takes), else the face of
  // the first character.
  virtual std::uint16_t ClusterFace(const char32_t *codepoints, std::size_t count) const = 0;
  virtual int Weight() const = 0; // as realised, OpenType scale
  virtual bool Italic() const = 0;
};

// The chain for a request (cached), or nullptr when no usable face exists.
// Only the face that carries the text is found at once; the faces that lend
// characters are sorted out when a character first needs one.
std::shared_ptr<const FontChain> MatchFont(const FontRequest &request);

// Whether a fontconfig character set holds ordinary text.
bool CoversOrdinaryText(const void *fcCharSet);

} // namespace win::gdi
