// The direction of text: embedding levels from the Unicode bidirectional
// algorithm (FriBidi), found on a whole source line and applied to each piece
// drawn from it, and the visual order of a piece's characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace win::gdi::bidi {

// Whether text holds a right-to-left character (or an explicit right-to-left
// embedding). Text without one reads left to right and skips FriBidi.
bool HoldsRightToLeft(std::string_view text);
// Whether the first strong character of text reads right to left; false
// when it has none. A NUL ends the text; only as much is read as it takes.
bool StartsRightToLeft(std::string_view text);

// The embedding levels of a paragraph's characters, one per byte (every byte
// of a character carries its level). They are found in windows of bounded
// size as they are asked for, so a huge line costs what its measured part
// costs; a window with nothing right to left in a left-to-right paragraph is
// all level 0 without FriBidi. The text ends at its first NUL or its size,
// whichever comes first; the NUL is looked for only as far as levels are
// asked for. The text must outlive the object.
class Levels {
public:
  Levels(std::string_view text, bool rtl);

  bool Rtl() const { return rtl_; }
  // Never the same for two objects of a process (and never 0).
  std::uint64_t Id() const { return id_; }
  // The level of the character that holds byte pos.
  std::uint8_t At(std::size_t pos) {
    if (pos < begin_ || pos >= end_) {
      Analyse(pos);
    }
    if (flat_ || pos < begin_ || pos >= end_) {
      return rtl_ ? 1 : 0;
    }
    return levels_[pos - begin_];
  }

private:
  void Analyse(std::size_t pos);

  std::string_view text_; // cut at its NUL once that is found
  bool rtl_;
  std::uint64_t id_;
  std::size_t begin_ = 0, end_ = 0; // the window analysed
  bool flat_ = false;               // every level of the window is 0
  std::vector<std::uint8_t> levels_;
};

// For each character of a line (its code points and their levels, in
// logical order), where it lands in visual order: fribidi_reorder_line, with
// trailing white space at the paragraph's level.
std::vector<int> VisualPositions(const std::vector<char32_t> &chars,
                                 std::vector<std::uint8_t> levels, bool rtl);

} // namespace win::gdi::bidi

namespace win::gdi {

// The levels of a run's characters: those of the paragraph it lies in, from
// offset (none: all left to right).
struct RunLevels {
  bidi::Levels *levels = nullptr;
  std::size_t offset = 0;
};

} // namespace win::gdi
