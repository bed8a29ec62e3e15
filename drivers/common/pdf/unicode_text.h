// The UTF-8 of glyph runs, read as characters and written as the UTF-16 hex
// that ToUnicode maps and ActualText strings hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win::pdfwriter {

// The character at pos and its length in bytes; a byte that starts no valid
// sequence reads as U+FFFD, one byte long.
struct Utf8Char {
  char32_t codepoint;
  std::size_t length;
};
Utf8Char DecodeMultiByte(std::string_view text, std::size_t pos);
inline Utf8Char DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  return lead < 0x80 ? Utf8Char{lead, 1} : DecodeMultiByte(text, pos);
}

// Appends the UTF-16BE of one character (a surrogate pair beyond the BMP)
// as upper-case hex digits.
void AppendUtf16Hex(std::string &out, char32_t codepoint);
// The same for every character of a UTF-8 text.
void AppendUtf16Hex(std::string &out, std::string_view utf8);

} // namespace win::pdfwriter
