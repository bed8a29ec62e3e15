// The characters below U+0100 that a face shapes as themselves: one glyph,
// its own advance and no offset, whatever other such characters stand next
// to them. A run of them is measured and drawn from this table, exactly as
// shaping it would come out, without shaping it.
#pragma once

#include <array>
#include <cstdint>

typedef struct hb_font_t hb_font_t;

namespace win::gdi {

struct LatinGlyphs {
  std::array<std::uint32_t, 256> glyph{}; // 0: the character must be shaped
  std::array<double, 256> advance{};      // ems
};

// Found from the face's substitutions and positionings for the Latin and
// the common script, left to right, with the default features and
// language, as the shaper shapes. A face with kerning or layout tables that
// this cannot see through gets an empty table.
LatinGlyphs FindLatinGlyphs(hb_font_t *font, double unitsPerEm);

} // namespace win::gdi
