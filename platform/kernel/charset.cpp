// UTF-8 with a Windows-1252 reading of stray bytes.
#include "platform/kernel/charset.h"

#include <array>

namespace win::charset {
namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsContinuation(std::uint8_t b) {
  return (b & 0xC0) == 0x80;
}

} // namespace

char32_t FromWindows1252(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    char16_t mapped = kHighControls[byte - 0x80];
    // A hole in the table yields the byte itself, so 0x81 becomes U+0081; the second AppendUtf8
    // relies on this to spot unassigned bytes.
    return mapped ? mapped : byte;
  }
  return byte;
}

Char Decode(std::string_view text, std::size_t pos) {
  const auto *s = reinterpret_cast<const std::uint8_t *>(text.data()) + pos;
  const std::size_t left = text.size() - pos;
  const std::uint8_t b0 = s[0];
  if (b0 < 0x80) {
    return {b0, 1};
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 only values past Unicode.
  // Like a stray continuation byte, they leave length at 0.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  }
  // The check against left also keeps the loop below from reading past the end when a sequence is
  // cut off.
  if (length == 0 || left < static_cast<std::size_t>(length)) {
    return {FromWindows1252(b0), 1};
  }
  for (int i = 1; i < length; ++i) {
    if (!IsContinuation(s[i])) {
      // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 41 42 reads
      // as U+00E2, then A, then B.
      return {FromWindows1252(b0), 1};
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not UTF-8.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return {FromWindows1252(b0), 1};
  }
  return {cp, length};
}

// Only a valid sequence holds limit inside it, and its first byte lies at most
// three bytes back with nothing but continuation bytes after it: a byte that
// is not a continuation byte always starts a character.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) {
    return text.size();
  }
  if (!IsContinuation(static_cast<std::uint8_t>(text[limit]))) {
    return limit;
  }
  // The bound back <= limit keeps start from wrapping below zero near the beginning of the text.
  for (std::size_t back = 1; back < kMaxLength && back <= limit; ++back) {
    const std::size_t start = limit - back;
    if (!IsContinuation(static_cast<std::uint8_t>(text[start]))) {
      const auto length = static_cast<std::size_t>(Decode(text, start).length);
      // In E2 82 AC with limit 2, the character at 0 reaches past the limit, so the answer is 0.
      // In 41 80 with limit 1, A ends at 1 and the stray 80 is its own character, so limit stands.
      return start + length > limit ? start : limit;
    }
  }
  // With no lead byte in reach, the byte at limit is a stray one and starts its own character.
  return limit;
}

void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf8(std::string &out, std::string_view text, std::size_t pos, Char c) {
  // A length above 1 comes from Decode only for a validated sequence, so its bytes can be copied
  // unchanged.
  if (c.length > 1) {
    out.append(text.substr(pos, static_cast<std::size_t>(c.length)));
    return;
  }
  // One-byte characters land in this range only through the table's holes; a C1 control encoded as
  // C2 81 has length 2 and was copied above.
  const bool unassigned = c.codepoint >= 0x80 && c.codepoint <= 0x9F;
  AppendUtf8(out, unassigned ? 0xFFFD : c.codepoint);
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  // This is a first estimate, since a single byte can grow: 0x80 becomes the three bytes E2 82 AC.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Char c = Decode(text, pos);
    AppendUtf8(out, text, pos, c);
    pos += static_cast<std::size_t>(c.length);
  }
  return out;
}

} // namespace win::charset
