// The layer's 8-bit character set: UTF-8, where a byte that does not start a
// valid UTF-8 sequence stands for its Windows-1252 character. The one decoder
// of the layer: USER, GDI and the drivers all read text through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win::charset {

// The longest UTF-8 sequence, in bytes.
constexpr std::size_t kMaxLength = 4;

struct Char {
  char32_t codepoint;
  int length; // bytes taken, 1 to 4
};

// The character that starts at pos (pos < text.size()).
Char Decode(std::string_view text, std::size_t pos);

// The Windows-1252 character of one byte (the C1 controls where that code
// page leaves a hole).
char32_t FromWindows1252(std::uint8_t byte);

// The number of bytes of the longest prefix of text, at most limit bytes,
// that ends on a character boundary: limit itself, or the start of the
// character that holds byte limit. It looks at a few bytes around limit
// only, so it costs the same anywhere in a text.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t limit);

// Appends a code point as UTF-8.
void AppendUtf8(std::string &out, char32_t codepoint);
// Appends the character c read at text[pos] as UTF-8: a UTF-8 sequence as it
// stands, a Windows-1252 byte as its character, and a byte that code page
// leaves unassigned as the replacement character.
void AppendUtf8(std::string &out, std::string_view text, std::size_t pos, Char c);
// The layer's text as UTF-8, each character as AppendUtf8 writes it.
std::string ToUtf8(std::string_view text);

} // namespace win::charset
