// Font matching and per-character fallback.
#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/internal/errors.h"

namespace win::gdi {
namespace {

constexpr std::uint8_t FIXED_PITCH = 0x01;
constexpr std::uint8_t FF_ROMAN = 0x10;
constexpr std::uint8_t FF_MODERN = 0x30;

const char *GenericFamily(std::uint8_t pitchAndFamily) {
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) {
    return "monospace";
  }
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) {
    return "serif";
  }
  return "sans-serif";
}

// A face that fontconfig proposes, opened only when it is needed.
struct Candidate {
  std::string path;
  int index = 0;
  std::string family;
  FcCharSet *charset = nullptr; // owned by the font set
  bool color = false;
  bool outline = true;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

std::optional<Candidate> ReadCandidate(FcPattern *font) {
  Candidate c;
  FcChar8 *file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  c.path = reinterpret_cast<const char *>(file);
  // The printers' PDF writer cannot subset a Type 1 face: the same face
  // installed as OpenType, later in the list, is taken instead.
  FcChar8 *format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char *>(format), "Type 1") == 0) {
    return std::nullopt;
  }
  FcPatternGetInteger(font, FC_INDEX, 0, &c.index);
  FcChar8 *family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
    c.family = reinterpret_cast<const char *>(family);
  }
  FcPatternGetCharSet(font, FC_CHARSET, 0, &c.charset);
  FcBool b = FcFalse;
  if (FcPatternGetBool(font, FC_COLOR, 0, &b) == FcResultMatch) {
    c.color = b;
  }
  if (FcPatternGetBool(font, FC_OUTLINE, 0, &b) == FcResultMatch) {
    c.outline = b;
  }
  double weight = 0;
  if (FcPatternGetDouble(font, FC_WEIGHT, 0, &weight) == FcResultMatch) {
    c.weight = static_cast<int>(weight);
  } else {
    FcPatternGetInteger(font, FC_WEIGHT, 0, &c.weight);
  }
  FcPatternGetInteger(font, FC_SLANT, 0, &c.slant);
  return c;
}

class MatchedChain final : public FontChain {
public:
  MatchedChain(FcFontSet *set, const FontRequest &request) : set_(set), request_(request) {}
  ~MatchedChain() override { FcFontSetDestroy(set_); }
  MatchedChain(const MatchedChain &) = delete;
  MatchedChain &operator=(const MatchedChain &) = delete;

  // Finds the face that carries the text; false when there is none.
  bool Init() {
    for (int i = 0; i < set_->nfont; ++i) {
      if (auto c = ReadCandidate(set_->fonts[i])) {
        candidates_.push_back(std::move(*c));
      }
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const Candidate &c = candidates_[i];
      if (c.color || !c.outline || !CoversOrdinaryText(c.charset)) {
        continue;
      }
      FontFile *file = OpenFontFile(c.path, c.index, c.family);
      if (!file || file->SymbolOnly()) {
        continue;
      }
      order_.push_back(i);
      faces_.push_back(FaceFor(c, file));
      faceOf_.emplace(i, 0);
      return true;
    }
    return false;
  }

  const std::vector<ChainFace> &Faces() const override { return faces_; }

  Glyph Lookup(char32_t cp) const override {
    if (cp < latin_.size()) {
      if (!latinKnown_[cp]) {
        latin_[cp] = Find(cp);
        latinKnown_[cp] = true;
      }
      return latin_[cp];
    }
    if (auto it = others_.find(cp); it != others_.end()) {
      return it->second;
    }
    return others_.emplace(cp, Find(cp)).first->second;
  }

  int Weight() const override {
    if (faces_[0].embolden) {
      return std::max(request_.weight, 700);
    }
    return FcWeightToOpenType(candidates_[order_[0]].weight);
  }
  bool Italic() const override {
    return faces_[0].oblique || candidates_[order_[0]].slant != FC_SLANT_ROMAN;
  }

private:
  ChainFace FaceFor(const Candidate &c, FontFile *file) const {
    const bool embolden = request_.weight >= 600 && c.weight < FC_WEIGHT_DEMIBOLD;
    const bool oblique = request_.italic && c.slant == FC_SLANT_ROMAN;
    return {file, embolden, oblique};
  }

  // The first face in fontconfig's order that has the character: one asked
  // for by name lends its script even when it cannot carry ordinary text.
  // Colour and bitmap faces lend nothing; a character no face has is the
  // missing-glyph box of the first face.
  Glyph Find(char32_t cp) const {
    const FontFile *primary = faces_[0].file;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const Candidate &c = candidates_[i];
      if (i == order_[0]) {
        if (FT_UInt g = primary->GlyphOf(cp)) {
          return {0, g, primary->Advance(g)};
        }
        continue;
      }
      if (c.color || !c.outline || !c.charset || !FcCharSetHasChar(c.charset, cp)) {
        continue;
      }
      const int face = FaceIndex(i);
      if (face < 0) {
        continue;
      }
      const FontFile *file = faces_[face].file;
      if (FT_UInt g = file->GlyphOf(cp)) {
        return {static_cast<std::uint16_t>(face), g, file->Advance(g)};
      }
    }
    return {0, 0, primary->Advance(0)};
  }

  // The chain face of candidate i, opened on first use; -1 if it cannot be.
  int FaceIndex(std::size_t i) const {
    if (auto it = faceOf_.find(i); it != faceOf_.end()) {
      return it->second;
    }
    const Candidate &c = candidates_[i];
    FontFile *file = OpenFontFile(c.path, c.index, c.family);
    int face = -1;
    if (file && faces_.size() < 0xFFFF) {
      face = static_cast<int>(faces_.size());
      faces_.push_back(FaceFor(c, file));
    }
    faceOf_.emplace(i, face);
    return face;
  }

  FcFontSet *set_;
  FontRequest request_;
  std::vector<Candidate> candidates_;
  std::vector<std::size_t> order_;
  mutable std::vector<ChainFace> faces_;
  mutable std::map<std::size_t, int> faceOf_;
  mutable std::array<Glyph, 256> latin_{};
  mutable std::array<bool, 256> latinKnown_{};
  mutable std::unordered_map<char32_t, Glyph> others_;
};

std::shared_ptr<const FontChain> Match(const FontRequest &request) {
  if (!FcInit()) {
    internal::Fail("fonts", "fontconfig cannot be initialised");
    return nullptr;
  }
  FcPattern *pattern = FcPatternCreate();
  const std::string family =
      request.face.empty() ? GenericFamily(request.pitchAndFamily) : request.face;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  // A face that is not installed falls back on the generic family, whatever
  // the configuration's own rules say.
  if (!request.face.empty()) {
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(GenericFamily(request.pitchAndFamily)));
  }
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(request.weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet *set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!set) {
    internal::Fail("fonts", "fontconfig finds no font for \"" + family + "\"");
    return nullptr;
  }
  auto chain = std::make_shared<MatchedChain>(set, request);
  if (!chain->Init()) {
    internal::Fail("fonts", "no font for \"" + family + "\" covers ordinary text");
    return nullptr;
  }
  return chain;
}

std::string Folded(const std::string &s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

} // namespace

bool CoversOrdinaryText(const void *fcCharSet) {
  const auto *charset = static_cast<const FcCharSet *>(fcCharSet);
  if (!charset) {
    return false;
  }
  for (const char *p = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,"; *p;
       ++p) {
    if (!FcCharSetHasChar(charset, static_cast<FcChar32>(*p))) {
      return false;
    }
  }
  return true;
}

std::shared_ptr<const FontChain> MatchFont(const FontRequest &request) {
  static std::map<FontRequest, std::shared_ptr<const FontChain>> chains;
  FontRequest key = request;
  key.face = Folded(request.face);
  if (auto it = chains.find(key); it != chains.end()) {
    return it->second;
  }
  auto chain = Match(key);
  if (chain) {
    chains.emplace(std::move(key), chain);
  }
  return chain;
}

} // namespace win::gdi
