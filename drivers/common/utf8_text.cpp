// Layer text to UTF-8.
#include "drivers/common/utf8_text.h"

#include <cstdint>

#include "platform/gdi/charset.h"

namespace win::drv {
namespace {

void AppendCodePoint(std::string &out, char32_t c) {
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

} // namespace

std::string Utf8FromLayerText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const charset::Char c = charset::Decode(bytes, i);
    if (c.length > 1) {
      out.append(bytes.substr(i, static_cast<std::size_t>(c.length)));
    } else {
      // A byte that Windows-1252 leaves unassigned reads back as a C1
      // control: names and titles get the replacement character instead.
      const bool unassigned = c.codepoint >= 0x80 && c.codepoint <= 0x9F;
      AppendCodePoint(out, unassigned ? 0xFFFD : c.codepoint);
    }
    i += static_cast<std::size_t>(c.length);
  }
  return out;
}

std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes)
    return utf8;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80)
    --end;
  return utf8.substr(0, end);
}

} // namespace win::drv
