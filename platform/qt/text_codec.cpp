// UTF-8 with a Windows-1252 fallback for stray bytes.
#include "platform/qt/text_codec.h"

#include <array>

namespace win::qt {
namespace {

// 0x80 to 0x9F in Windows-1252; the bytes it leaves undefined stay as the
// C1 code points.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of a valid UTF-8 sequence at text[i] and its code point, or 0.
int Utf8At(std::string_view text, std::size_t i, char32_t *code) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || i + length > text.size())
    return 0;
  char32_t value = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (next & 0x3F);
  }
  bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF)
    return 0;
  *code = value;
  return length;
}

} // namespace

QString FromLayerText(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.append(QChar(lead));
      ++i;
      continue;
    }
    char32_t code = 0;
    if (int length = Utf8At(text, i, &code); length > 0) {
      out.append(QString::fromUcs4(&code, 1));
      i += static_cast<std::size_t>(length);
      continue;
    }
    out.append(QChar(lead < 0xA0 ? kHigh[lead - 0x80] : char16_t{lead}));
    ++i;
  }
  return out;
}

} // namespace win::qt
