// The UTF-8 of glyph runs, read as characters and written as the UTF-16 hex
// that ToUnicode maps and ActualText strings hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/kernel/charset.h"

namespace win::pdfwriter {

// The character at pos and its length in bytes, read by the layer's decoder
// (ASCII here, without a call into the layer: the pages' text is mostly
// ASCII).
struct Utf8Char {
  char32_t codepoint;
  std::size_t length;
};
inline Utf8Char DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    return {lead, 1};
  }
  const charset::Char c = charset::Decode(text, pos);
  return {c.codepoint, static_cast<std::size_t>(c.length)};
}

// Appends the UTF-16BE of one character (a surrogate pair beyond the BMP)
// as upper-case hex digits.
void AppendUtf16Hex(std::string &out, char32_t codepoint);
// The same for every character of a UTF-8 text.
void AppendUtf16Hex(std::string &out, std::string_view utf8);

} // namespace win::pdfwriter
