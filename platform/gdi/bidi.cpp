// Bidirectional levels and visual order with FriBidi.
#include "platform/gdi/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/kernel/charset.h"

namespace win::gdi::bidi {
namespace {

// Bytes analysed at once: bounds the work for a piece of a huge line.
constexpr std::size_t kWindow = 64 * 1024;

// The first byte of UTF-8 for U+0590, where right-to-left scripts begin.
constexpr std::uint8_t kFirstRtlLead = 0xD6;

// These are the marks that ask for right-to-left order without being letters: RLM, RLE, RLO and
// RLI.
bool ExplicitRtl(char32_t c) {
  return c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067;
}

} // namespace

// One right-to-left character anywhere is enough. Bytes below the lead are passed over undecoded:
// ASCII, continuation bytes and the leads of lower two-byte characters.
bool HoldsRightToLeft(std::string_view text) {
  const auto *s = reinterpret_cast<const std::uint8_t *>(text.data());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (s[i] < kFirstRtlLead) {
      continue;
    }
    const charset::Char c = charset::Decode(text, i);
    // Lead 0xD6 begins at U+0580, so the code point itself still has to be compared with U+0590.
    if (c.codepoint >= 0x590 &&
        (FRIBIDI_IS_RTL(fribidi_get_bidi_type(c.codepoint)) || ExplicitRtl(c.codepoint))) {
      return true;
    }
    // The loop's own increment steps over the last byte.
    i += static_cast<std::size_t>(c.length) - 1;
  }
  return false;
}

// The first letter decides. Digits, punctuation and spaces are passed over, and text with no
// letter before its NUL or end counts as left-to-right.
bool StartsRightToLeft(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b == 0) {
      return false;
    }
    if (b < 0x80) {
      // Setting 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61.
      if ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') {
        return false;
      }
      ++i;
      continue;
    }
    const charset::Char c = charset::Decode(text, i);
    const FriBidiCharType type = fribidi_get_bidi_type(c.codepoint);
    if (FRIBIDI_IS_LETTER(type)) {
      return FRIBIDI_IS_RTL(type);
    }
    i += static_cast<std::size_t>(c.length);
  }
  return false;
}

Levels::Levels(std::string_view text, bool rtl) : text_(text), rtl_(rtl) {
  static std::uint64_t made = 0;
  // Ids start at 1 and differ for each object constructed from a text here.
  id_ = ++made;
}

// Windows step by kWindow bytes, each boundary moved back to a character's
// start; the last ends at the text's NUL.
void Levels::Analyse(std::size_t pos) {
  // An empty window (begin_ equal to end_) marks a position with no text. levels_ keeps its old
  // contents here and in flat windows, so flat_ must be checked before reading it.
  if (pos >= text_.size()) {
    begin_ = end_ = 0;
    flat_ = true;
    return;
  }
  std::size_t index = pos / kWindow;
  while (true) {
    begin_ = charset::BoundaryAtOrBefore(text_, index * kWindow);
    std::size_t limit = std::min(text_.size(), (index + 1) * kWindow);
    if (const void *nul = std::memchr(text_.data() + begin_, 0, limit - begin_)) {
      // The cut lasts: later calls see the shorter text_.
      text_ = text_.substr(0, static_cast<const char *>(nul) - text_.data());
      limit = text_.size();
    }
    end_ = charset::BoundaryAtOrBefore(text_, limit);
    // With a three-byte character at 65535, the first window ends at 65535, so that pos is found
    // in the second, which begins there.
    if (pos < end_ || end_ >= text_.size()) {
      break;
    }
    ++index; // pos lies in the part moved over to the next window
  }
  // The NUL lay at or before pos.
  if (pos >= end_) {
    begin_ = end_ = 0;
    flat_ = true;
    return;
  }
  const std::string_view window = text_.substr(begin_, end_ - begin_);
  flat_ = !rtl_ && !HoldsRightToLeft(window);
  if (flat_) {
    return;
  }
  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < window.size();) {
    const charset::Char c = charset::Decode(window, i);
    chars.push_back(c.codepoint);
    starts.push_back(i);
    i += static_cast<std::size_t>(c.length);
  }
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType base = rtl_ ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // One level per byte, indexed from begin_. Filling it first leaves usable levels if the analysis
  // fails.
  levels_.assign(window.size(), rtl_ ? 1 : 0);
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) ==
      0) {
    return; // out of memory: the paragraph's own level throughout
  }
  // Each byte takes its character's level: a one-byte character at level 0 and a two-byte one at
  // level 1 give 0, 1, 1.
  for (std::size_t c = 0; c < chars.size(); ++c) {
    const std::size_t next = c + 1 < chars.size() ? starts[c + 1] : window.size();
    std::fill(levels_.begin() + static_cast<std::ptrdiff_t>(starts[c]),
              levels_.begin() + static_cast<std::ptrdiff_t>(next),
              static_cast<std::uint8_t>(levels[c]));
  }
}

// Gives each character's visual place by logical index. levels needs one entry per character, not
// per byte.
std::vector<int> VisualPositions(const std::vector<char32_t> &chars,
                                 std::vector<std::uint8_t> levels, bool rtl) {
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<int> positions(chars.size());
  std::vector<FriBidiStrIndex> map(chars.size());
  // The reordering permutes this map in place, so it must start as the identity.
  std::iota(map.begin(), map.end(), 0);
  std::vector<FriBidiChar> text(chars.begin(), chars.end());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiLevel> lv(levels.begin(), levels.end());
  fribidi_get_bidi_types(text.data(), n, types.data());
  // No flags: marks stay after their base in logical order, for the shaper.
  if (n > 0 && fribidi_reorder_line(0, types.data(), n, 0, rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR,
                                    lv.data(), nullptr, map.data()) == 0) {
    // On failure the characters stay in logical order.
    std::iota(map.begin(), map.end(), 0);
  }
  // map goes from visual to logical, so it is inverted: levels 1, 2, 2 in a right-to-left line
  // give map 1, 2, 0 and positions 2, 0, 1.
  for (std::size_t v = 0; v < map.size(); ++v) {
    positions[static_cast<std::size_t>(map[v])] = static_cast<int>(v);
  }
  return positions;
}

} // namespace win::gdi::bidi
