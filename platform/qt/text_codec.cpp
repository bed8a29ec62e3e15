// UTF-8 with a Windows-1252 fallback for stray bytes.
#include "platform/qt/text_codec.h"

#include "platform/kernel/charset.h"

namespace win::qt {

QString FromLayerText(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t i = 0; i < text.size();) {
    const charset::Char c = charset::Decode(text, i);
    out.append(QString::fromUcs4(&c.codepoint, 1));
    i += static_cast<std::size_t>(c.length);
  }
  return out;
}

} // namespace win::qt
