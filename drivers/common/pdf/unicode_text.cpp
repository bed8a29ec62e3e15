// UTF-8 in, UTF-16 hex out.
#include "drivers/common/pdf/unicode_text.h"

#include "drivers/common/pdf/number_text.h"

namespace win::pdfwriter {

void AppendUtf16Hex(std::string &out, char32_t cp) {
  if (cp < 0x10000) {
    AppendHex16(out, static_cast<unsigned>(cp));
    return;
  }
  // The 20 bits left after the subtraction are split ten and ten: U+1F600 leaves 0xF600, written
  // as D83D DE00.
  const unsigned v = static_cast<unsigned>(cp - 0x10000);
  AppendHex16(out, 0xD800 + (v >> 10));
  AppendHex16(out, 0xDC00 + (v & 0x3FF));
}

void AppendUtf16Hex(std::string &out, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, pos);
    AppendUtf16Hex(out, c.codepoint);
    // Steps by the bytes decoded, so the next read starts on the following character.
    pos += c.length;
  }
}

} // namespace win::pdfwriter
