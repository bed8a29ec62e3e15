// UTF-8 in, UTF-16 hex out.
#include "drivers/common/pdf/unicode_text.h"

#include "drivers/common/pdf/number_text.h"

namespace win::pdfwriter {

Utf8Char DecodeMultiByte(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead >= 0xF5 || pos + length > text.size()) {
    return {0xFFFD, 1};
  }
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      return {0xFFFD, 1};
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return {0xFFFD, 1};
  }
  return {cp, length};
}

void AppendUtf16Hex(std::string &out, char32_t cp) {
  if (cp < 0x10000) {
    AppendHex16(out, static_cast<unsigned>(cp));
    return;
  }
  const unsigned v = static_cast<unsigned>(cp - 0x10000);
  AppendHex16(out, 0xD800 + (v >> 10));
  AppendHex16(out, 0xDC00 + (v & 0x3FF));
}

void AppendUtf16Hex(std::string &out, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, pos);
    AppendUtf16Hex(out, c.codepoint);
    pos += c.length;
  }
}

} // namespace win::pdfwriter
