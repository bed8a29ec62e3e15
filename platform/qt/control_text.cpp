// The layer's 8-bit text as Qt shows it: UTF-8, and any byte run that is not
// UTF-8 as Windows-1252, one character per byte.
#include <QString>

#include "platform/qt/control_widgets.h"

namespace win::qt {
namespace {

// Windows-1252 in 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0)
    return Cp1252High[byte - 0x80];
  return byte;
}

// The length of a valid UTF-8 sequence at s, or 0.
int Utf8Length(std::string_view s, std::size_t at, char32_t *out) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  unsigned char first = b(0);
  int length = first < 0x80                    ? 1
               : first >= 0xC2 && first < 0xE0 ? 2
               : first >= 0xE0 && first < 0xF0 ? 3
               : first >= 0xF0 && first < 0xF5 ? 4
                                               : 0;
  if (length == 0 || at + length > s.size())
    return 0;
  char32_t cp = length == 1 ? first : first & (0x7F >> length);
  for (int i = 1; i < length; i++) {
    if ((b(i) & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < Smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
    return 0;
  *out = cp;
  return length;
}

} // namespace

QString ToDisplay(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t cp = 0;
    int length = Utf8Length(bytes, at, &cp);
    if (length == 0) {
      cp = Cp1252(static_cast<unsigned char>(bytes[at]));
      length = 1;
    }
    text.append(QString::fromUcs4(&cp, 1));
    at += length;
  }
  return text;
}

std::string FromDisplay(const QString &text) {
  return text.toStdString();
}

} // namespace win::qt
