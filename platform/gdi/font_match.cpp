// Font matching and per-character fallback.
#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/internal/errors.h"

namespace win::gdi {
namespace {

constexpr std::uint8_t FF_ROMAN = 0x10;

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

// A cluster as it composes: its first character with every mark after it
// that composes onto it, then the marks that do not. Joiners and variation
// selectors are left out: they draw nothing.
std::u32string Composed(const char32_t *cps, std::size_t count) {
  hb_unicode_funcs_t *funcs = hb_unicode_funcs_get_default();
  std::u32string out(1, cps[0]);
  unsigned lastClass = 0;
  for (std::size_t i = 1; i < count; ++i) {
    const char32_t c = cps[i];
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
        (c >= 0xE0100 && c <= 0xE01EF)) {
      continue;
    }
    const unsigned cls = hb_unicode_combining_class(funcs, c);
    // A mark is blocked from the first character by one before it of the
    // same or a higher class.
    const bool blocked = out.size() > 1 && (lastClass == 0 || lastClass >= cls);
    hb_codepoint_t both = 0;
    if (!blocked && hb_unicode_compose(funcs, out[0], c, &both)) {
      out[0] = static_cast<char32_t>(both);
      continue;
    }
    out.push_back(c);
    lastClass = cls;
  }
  return out;
}

class MatchedChain final : public FontChain {
public:
  MatchedChain(FcPattern *pattern, const FontRequest &request)
      : pattern_(pattern), request_(request) {}
  ~MatchedChain() override {
    if (set_) {
      FcFontSetDestroy(set_);
    }
    if (best_) {
      FcPatternDestroy(best_);
    }
    FcPatternDestroy(pattern_);
  }
  MatchedChain(const MatchedChain &) = delete;
  MatchedChain &operator=(const MatchedChain &) = delete;

  // Finds the face that carries the text; false when there is none. The
  // best match usually does, and then no sorting is needed yet.
  bool Init() {
    FcResult result = FcResultNoMatch;
    best_ = FcFontMatch(nullptr, pattern_, &result);
    if (best_) {
      if (auto c = ReadCandidate(best_); c && Carries(*c)) {
        if (FontFile *file = OpenFontFile(c->path, c->index, c->family);
            file && !file->SymbolOnly()) {
          primary_ = std::move(*c);
          faces_.push_back(FaceFor(primary_, file));
          return true;
        }
      }
    }
    if (!Sort()) {
      return false;
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const Candidate &c = candidates_[i];
      if (!Carries(c)) {
        continue;
      }
      FontFile *file = OpenFontFile(c.path, c.index, c.family);
      if (!file || file->SymbolOnly()) {
        continue;
      }
      primary_ = c;
      primaryAt_ = i;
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

  std::uint16_t ClusterFace(const char32_t *cps, std::size_t count) const override {
    if (count == 0) {
      return 0;
    }
    const std::u32string composed = Composed(cps, count);
    if (auto it = clusterFaces_.find(composed); it != clusterFaces_.end()) {
      return it->second;
    }
    const std::uint16_t face = FindClusterFace(composed, cps[0]);
    clusterFaces_.emplace(composed, face);
    return face;
  }

  int Weight() const override {
    if (faces_[0].embolden) {
      return std::max(request_.weight, 700);
    }
    return FcWeightToOpenType(primary_.weight);
  }
  bool Italic() const override { return faces_[0].oblique || primary_.slant != FC_SLANT_ROMAN; }

private:
  // Colour and bitmap faces carry nothing, and a face for text must hold
  // ordinary text.
  static bool Carries(const Candidate &c) {
    return !c.color && c.outline && CoversOrdinaryText(c.charset);
  }

  ChainFace FaceFor(const Candidate &c, FontFile *file) const {
    const bool embolden = request_.weight >= 600 && c.weight < FC_WEIGHT_DEMIBOLD;
    const bool oblique = request_.italic && c.slant == FC_SLANT_ROMAN;
    return {file, embolden, oblique};
  }

  // All of fontconfig's faces for the request, in its order, with the face
  // that carries the text among them (at the front when the best match
  // found it, as sorting puts it there).
  bool Sort() const {
    if (sorted_) {
      return set_ != nullptr;
    }
    sorted_ = true;
    FcResult result = FcResultNoMatch;
    set_ = FcFontSort(nullptr, pattern_, FcFalse, nullptr, &result);
    if (!set_) {
      return false;
    }
    for (int i = 0; i < set_->nfont; ++i) {
      if (auto c = ReadCandidate(set_->fonts[i])) {
        candidates_.push_back(std::move(*c));
      }
    }
    if (!faces_.empty()) {
      const auto it = std::find_if(candidates_.begin(), candidates_.end(), [this](const auto &c) {
        return c.path == primary_.path && c.index == primary_.index;
      });
      if (it == candidates_.end()) {
        candidates_.insert(candidates_.begin(), primary_);
        primaryAt_ = 0;
      } else {
        primaryAt_ = static_cast<std::size_t>(it - candidates_.begin());
      }
      faceOf_.emplace(primaryAt_, 0);
    }
    return true;
  }

  // Whether has(c) holds for every character of a composed cluster.
  template <typename Has> static bool CoversAll(const std::u32string &composed, Has has) {
    return std::all_of(composed.begin(), composed.end(), has);
  }

  std::uint16_t FindClusterFace(const std::u32string &composed, char32_t first) const {
    const FontFile *primary = faces_[0].file;
    const auto inPrimary = [primary](char32_t c) { return primary->GlyphOf(c) != 0; };
    // The best match comes first in fontconfig's order.
    if (!sorted_ && CoversAll(composed, inPrimary)) {
      return 0;
    }
    Sort();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const Candidate &c = candidates_[i];
      if (i == primaryAt_) {
        if (CoversAll(composed, inPrimary)) {
          return 0;
        }
        continue;
      }
      if (c.color || !c.outline || !c.charset ||
          !CoversAll(composed, [&c](char32_t ch) { return FcCharSetHasChar(c.charset, ch); })) {
        continue;
      }
      const int face = FaceIndex(i);
      if (face >= 0 && CoversAll(composed, [this, face](char32_t ch) {
            return faces_[static_cast<std::size_t>(face)].file->GlyphOf(ch) != 0;
          })) {
        return static_cast<std::uint16_t>(face);
      }
    }
    return Lookup(first).face;
  }

  // The first face in fontconfig's order that has the character: one asked
  // for by name lends its script even when it cannot carry ordinary text.
  // Colour and bitmap faces lend nothing; a character no face has is the
  // missing-glyph box of the first face. Until a character is missing from
  // the best match, which comes first, nothing is sorted.
  Glyph Find(char32_t cp) const {
    const FontFile *primary = faces_[0].file;
    if (!sorted_) {
      if (FT_UInt g = primary->GlyphOf(cp)) {
        return {0, g, primary->Advance(g)};
      }
      Sort();
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const Candidate &c = candidates_[i];
      if (i == primaryAt_) {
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

  FcPattern *pattern_; // the request, as fontconfig completed it
  FcPattern *best_ = nullptr;
  FontRequest request_;
  Candidate primary_; // its charset belongs to best_ or set_
  mutable bool sorted_ = false;
  mutable FcFontSet *set_ = nullptr;
  mutable std::vector<Candidate> candidates_;
  mutable std::size_t primaryAt_ = 0;
  mutable std::vector<ChainFace> faces_;
  mutable std::map<std::size_t, int> faceOf_;
  mutable std::array<Glyph, 256> latin_{};
  mutable std::array<bool, 256> latinKnown_{};
  mutable std::unordered_map<char32_t, Glyph> others_;
  mutable std::unordered_map<std::u32string, std::uint16_t> clusterFaces_;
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
  auto chain = std::make_shared<MatchedChain>(pattern, request);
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
