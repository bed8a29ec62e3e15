// Listing the families and styles that fontconfig knows.
#include "platform/gdi/font_list.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi/font_match.h"
#include "platform/internal/errors.h"

namespace win::gdi {
namespace {

constexpr std::size_t kMaxFaceBytes = 31; // what a LOGFONT face name holds

struct Entry {
  FontStyle style;
  int width; // FC_WIDTH
};

// Faces the printers' PDF writer can subset: TrueType and CFF outlines in
// an OpenType file. A Type 1 face is left out; where the same face is
// installed as OpenType too (the URW base fonts ship both), its family is
// listed from that file, and matching takes that file.
bool Embeddable(FcPattern *font) {
  FcChar8 *format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
    return false;
  }
  const char *f = reinterpret_cast<const char *>(format);
  if (std::strcmp(f, "TrueType") != 0 && std::strcmp(f, "CFF") != 0) {
    return false;
  }
  FcBool color = FcFalse;
  FcPatternGetBool(font, FC_COLOR, 0, &color);
  FcCharSet *charset = nullptr;
  FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
  return !color && CoversOrdinaryText(charset);
}

std::vector<Entry> ReadFonts() {
  std::vector<Entry> entries;
  if (!FcInit()) {
    internal::Fail("EnumFonts", "fontconfig cannot be initialised");
    return entries;
  }
  FcPattern *pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SPACING,
                                          FC_FONTFORMAT, FC_COLOR, FC_CHARSET, nullptr);
  FcFontSet *set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) {
    return entries;
  }
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern *font = set->fonts[i];
    FcChar8 *family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !Embeddable(font)) {
      continue;
    }
    Entry e;
    e.style.family = reinterpret_cast<const char *>(family);
    // A name that a face name cannot hold whole could not be asked for again.
    if (e.style.family.size() > kMaxFaceBytes) {
      continue;
    }
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(font, FC_WEIGHT, 0, &weight);
    e.style.weight = FcWeightToOpenType(static_cast<int>(weight));
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    e.style.italic = slant != FC_SLANT_ROMAN;
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    e.style.fixedPitch = spacing == FC_MONO || spacing == FC_CHARCELL;
    e.width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(font, FC_WIDTH, 0, &e.width);
    entries.push_back(e);
  }
  FcFontSetDestroy(set);
  return entries;
}

int FamilyOrder(const std::string &a, const std::string &b) {
  const int folded = strcasecmp(a.c_str(), b.c_str());
  return folded != 0 ? folded : a.compare(b);
}

// The styles of one family: those of the width nearest to normal (the
// others cannot be told apart in a LOGFONT), one per weight and slant,
// upright before italic, light before bold.
std::vector<FontStyle> StylesOf(std::vector<Entry> entries) {
  auto distance = [](const Entry &e) { return std::abs(e.width - FC_WIDTH_NORMAL); };
  const int best = distance(
      *std::min_element(entries.begin(), entries.end(),
                        [&](const Entry &a, const Entry &b) { return distance(a) < distance(b); }));
  std::vector<FontStyle> styles;
  for (const Entry &e : entries) {
    if (distance(e) == best) {
      styles.push_back(e.style);
    }
  }
  auto key = [](const FontStyle &s) { return std::make_pair(s.italic, s.weight); };
  std::sort(styles.begin(), styles.end(),
            [&](const FontStyle &a, const FontStyle &b) { return key(a) < key(b); });
  styles.erase(
      std::unique(styles.begin(), styles.end(),
                  [&](const FontStyle &a, const FontStyle &b) { return key(a) == key(b); }),
      styles.end());
  return styles;
}

// The style a family is listed by: upright, nearest to the normal weight.
const FontStyle &Regular(const std::vector<FontStyle> &styles) {
  auto score = [](const FontStyle &s) { return (s.italic ? 10000 : 0) + std::abs(s.weight - 400); };
  return *std::min_element(
      styles.begin(), styles.end(),
      [&](const FontStyle &a, const FontStyle &b) { return score(a) < score(b); });
}

} // namespace

void ListFontStyles(const std::string &face, const std::function<bool(const FontStyle &)> &cb) {
  struct Less {
    bool operator()(const std::string &a, const std::string &b) const {
      return FamilyOrder(a, b) < 0;
    }
  };
  std::map<std::string, std::vector<Entry>, Less> families;
  for (Entry &e : ReadFonts()) {
    if (face.empty() || strcasecmp(e.style.family.c_str(), face.c_str()) == 0) {
      families[e.style.family].push_back(std::move(e));
    }
  }
  for (auto &[family, entries] : families) {
    const std::vector<FontStyle> styles = StylesOf(std::move(entries));
    if (face.empty()) {
      if (!cb(Regular(styles))) {
        return;
      }
      continue;
    }
    for (const FontStyle &style : styles) {
      if (!cb(style)) {
        return;
      }
    }
  }
}

} // namespace win::gdi
