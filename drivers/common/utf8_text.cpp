// Layer text to UTF-8.
#include "drivers/common/utf8_text.h"

#include <cstdint>

#include "platform/gdi/charset.h"

namespace win::drv {

std::string Utf8FromLayerText(std::string_view bytes) {
  return charset::ToUtf8(bytes);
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
