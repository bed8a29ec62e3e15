// Layer text to UTF-8.
#include "drivers/common/utf8_text.h"

#include <cstdint>

#include "platform/gdi/charset.h"

namespace win::drv {

std::string Utf8FromLayerText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const charset::Char c = charset::Decode(bytes, i);
    charset::AppendUtf8(out, bytes, i, c);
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
