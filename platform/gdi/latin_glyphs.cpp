// Which lookups of a face can touch a run of plain Latin characters.
#include "platform/gdi/latin_glyphs.h"

#include <hb-ot.h>
#include <hb.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace win::gdi {
namespace {

constexpr unsigned kLookupTypeExtension = 9;

// Big-endian reads inside a table, 0 past its end.
struct TableBytes {
  const std::uint8_t *data;
  std::size_t size;
  unsigned U16(std::size_t at) const { return at + 2 <= size ? (data[at] << 8) | data[at + 1] : 0; }
  std::size_t U32(std::size_t at) const {
    return at + 4 <= size ? (static_cast<std::size_t>(U16(at)) << 16) | U16(at + 2) : 0;
  }
};

bool HasTable(hb_face_t *face, hb_tag_t tag) {
  hb_blob_t *blob = hb_face_reference_table(face, tag);
  const bool has = hb_blob_get_length(blob) > 0;
  hb_blob_destroy(blob);
  return has;
}

void AddCoverage(const TableBytes &t, std::size_t at, hb_set_t *out) {
  const unsigned format = t.U16(at);
  const unsigned count = t.U16(at + 2);
  for (unsigned i = 0; i < count; ++i) {
    if (format == 1) {
      hb_set_add(out, t.U16(at + 4 + 2 * i));
    } else if (format == 2) {
      const std::size_t range = at + 4 + 6 * static_cast<std::size_t>(i);
      hb_set_add_range(out, t.U16(range), t.U16(range + 2));
    }
  }
}

// For a mark attachment lookup of GPOS (mark to base, ligature or mark),
// which acts only on the glyphs of its first coverage, those glyphs; false
// for any other lookup, or one that cannot be read.
bool MarkCoverage(const TableBytes &gpos, unsigned lookupIndex, hb_set_t *marks) {
  const std::size_t list = gpos.U16(8);
  if (list == 0 || lookupIndex >= gpos.U16(list)) {
    return false;
  }
  const std::size_t lookup = list + gpos.U16(list + 2 + 2 * lookupIndex);
  const unsigned type = gpos.U16(lookup);
  const unsigned subtables = gpos.U16(lookup + 4);
  bool any = false;
  for (unsigned i = 0; i < subtables; ++i) {
    std::size_t sub = lookup + gpos.U16(lookup + 6 + 2 * i);
    unsigned subType = type;
    if (type == kLookupTypeExtension) {
      subType = gpos.U16(sub + 2);
      sub += gpos.U32(sub + 4);
    }
    if (subType < 4 || subType > 6 || gpos.U16(sub) != 1 || gpos.U16(sub + 2) == 0) {
      return false;
    }
    AddCoverage(gpos, sub + gpos.U16(sub + 2), marks);
    any = true;
  }
  return any;
}

bool Intersects(hb_set_t *a, hb_set_t *b) {
  hb_set_t *both = hb_set_copy(a);
  hb_set_intersect(both, b);
  const bool any = !hb_set_is_empty(both);
  hb_set_destroy(both);
  return any;
}

// Adds to touched the glyphs of ours that a lookup of the plan may change.
void Touched(hb_face_t *face, hb_shape_plan_t *plan, hb_set_t *ours, const TableBytes &gpos,
             hb_set_t *touched) {
  for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    hb_set_t *lookups = hb_set_create();
    hb_ot_shape_plan_collect_lookups(plan, table, lookups);
    hb_codepoint_t lookup = HB_SET_VALUE_INVALID;
    while (hb_set_next(lookups, &lookup)) {
      hb_set_t *input = hb_set_create();
      hb_set_t *output = hb_set_create();
      hb_ot_layout_lookup_collect_glyphs(face, table, lookup, nullptr, input, nullptr, output);
      hb_set_intersect(input, ours);
      if (!hb_set_is_empty(input)) {
        hb_set_t *acted = hb_set_copy(input);
        if (table == HB_OT_TAG_GSUB) {
          // A substitution whose context our glyphs cannot make adds nothing
          // to their closure; one that adds a glyph, or may yield one of
          // ours, or applies to a glyph alone, is taken to act.
          hb_set_t *closure = hb_set_copy(ours);
          hb_ot_layout_lookup_substitute_closure(face, lookup, closure);
          const bool grows = hb_set_get_population(closure) > hb_set_get_population(ours);
          hb_set_destroy(closure);
          if (!grows && !Intersects(output, ours)) {
            hb_set_clear(acted);
            hb_codepoint_t g = HB_SET_VALUE_INVALID;
            while (hb_set_next(input, &g)) {
              if (hb_ot_layout_lookup_would_substitute(face, lookup, &g, 1, true)) {
                hb_set_add(acted, g);
              }
            }
          }
        } else {
          hb_set_t *marks = hb_set_create();
          if (MarkCoverage(gpos, lookup, marks)) {
            hb_set_intersect(acted, marks);
          }
          hb_set_destroy(marks);
        }
        hb_set_union(touched, acted);
        hb_set_destroy(acted);
      }
      hb_set_destroy(input);
      hb_set_destroy(output);
    }
    hb_set_destroy(lookups);
  }
}

} // namespace

LatinGlyphs FindLatinGlyphs(hb_font_t *font, double unitsPerEm) {
  LatinGlyphs out;
  hb_face_t *face = hb_font_get_face(font);
  for (const char *tag : {"kern", "kerx", "morx", "mort", "trak"}) {
    if (HasTable(face, hb_tag_from_string(tag, 4))) {
      return out;
    }
  }
  std::vector<std::pair<unsigned, hb_codepoint_t>> chars;
  hb_set_t *ours = hb_set_create();
  for (unsigned cp = 0x20; cp < 0x100; ++cp) {
    // Controls are items of their own, and a soft hyphen is hidden.
    if ((cp >= 0x7F && cp < 0xA0) || cp == 0xAD) {
      continue;
    }
    hb_codepoint_t g = 0;
    if (hb_font_get_nominal_glyph(font, cp, &g) && g != 0) {
      chars.emplace_back(cp, g);
      hb_set_add(ours, g);
    }
  }
  hb_blob_t *gposBlob = hb_face_reference_table(face, HB_OT_TAG_GPOS);
  unsigned length = 0;
  const char *bytes = hb_blob_get_data(gposBlob, &length);
  const TableBytes gpos{reinterpret_cast<const std::uint8_t *>(bytes), length};
  hb_set_t *touched = hb_set_create();
  for (const hb_script_t script : {HB_SCRIPT_LATIN, HB_SCRIPT_COMMON}) {
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = HB_DIRECTION_LTR;
    props.script = script;
    props.language = hb_language_get_default();
    hb_shape_plan_t *plan = hb_shape_plan_create_cached(face, &props, nullptr, 0, nullptr);
    Touched(face, plan, ours, gpos, touched);
    hb_shape_plan_destroy(plan);
  }
  for (const auto &[cp, g] : chars) {
    if (!hb_set_has(touched, g)) {
      out.glyph[cp] = g;
      out.advance[cp] = hb_font_get_glyph_h_advance(font, g) / unitsPerEm;
    }
  }
  hb_set_destroy(touched);
  hb_set_destroy(ours);
  hb_blob_destroy(gposBlob);
  return out;
}

} // namespace win::gdi
