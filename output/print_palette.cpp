// The colours of styled text on paper: a terminal's colours, made readable
// on white.
#include <cmath>

#include "output/text_styles.h"

namespace {

// xterm's sixteen colours, then its cube of 6 x 6 x 6 and its 24 greys.
constexpr COLORREF SIXTEEN[16] = {
    RGB(0x00, 0x00, 0x00), RGB(0xCD, 0x00, 0x00), RGB(0x00, 0xCD, 0x00), RGB(0xCD, 0xCD, 0x00),
    RGB(0x00, 0x00, 0xEE), RGB(0xCD, 0x00, 0xCD), RGB(0x00, 0xCD, 0xCD), RGB(0xE5, 0xE5, 0xE5),
    RGB(0x7F, 0x7F, 0x7F), RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0x00), RGB(0xFF, 0xFF, 0x00),
    RGB(0x5C, 0x5C, 0xFF), RGB(0xFF, 0x00, 0xFF), RGB(0x00, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF),
};
constexpr BYTE CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_FIRST = 16;
constexpr int GREY_FIRST = 232;

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF REVERSE_BACK = RGB(0xD9, 0xD9, 0xD9);
// A contrast of 3:1 on white, (1 + 0.05) / (L + 0.05), is a relative
// luminance L of at most 0.3.
constexpr double READABLE_LUMINANCE = 0.3;
constexpr int DARKEN_STEPS = 24;

BYTE Red(COLORREF c) {
  return static_cast<BYTE>(c & 0xFF);
}
BYTE Green(COLORREF c) {
  return static_cast<BYTE>((c >> 8) & 0xFF);
}
BYTE Blue(COLORREF c) {
  return static_cast<BYTE>((c >> 16) & 0xFF);
}

double Linear(double channel) {
  double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The relative luminance of sRGB channels scaled by factor.
double Luminance(COLORREF c, double factor) {
  return 0.2126 * Linear(Red(c) * factor) + 0.7152 * Linear(Green(c) * factor) +
         0.0722 * Linear(Blue(c) * factor);
}

COLORREF Scaled(COLORREF c, double factor) {
  auto channel = [factor](BYTE v) { return static_cast<BYTE>(std::floor(v * factor)); };
  return RGB(channel(Red(c)), channel(Green(c)), channel(Blue(c)));
}

// A colour text keeps on white paper: as it is when it reads there, white
// or grey text (meant for a dark screen) black, any other colour darkened,
// hue kept, just enough to read.
COLORREF Readable(COLORREF c) {
  if (Luminance(c, 1.0) <= READABLE_LUMINANCE)
    return c;
  if (Red(c) == Green(c) && Green(c) == Blue(c))
    return BLACK;
  double dark = 0.0, light = 1.0;
  for (int i = 0; i < DARKEN_STEPS; i++) {
    double mid = (dark + light) / 2;
    if (Luminance(c, mid) <= READABLE_LUMINANCE)
      dark = mid;
    else
      light = mid;
  }
  return Scaled(c, dark);
}

} // namespace

COLORREF TerminalColor(int index) {
  if (index < 0)
    return BLACK;
  if (index < CUBE_FIRST)
    return SIXTEEN[index];
  if (index < GREY_FIRST) {
    int n = index - CUBE_FIRST;
    return RGB(CUBE_LEVELS[n / 36], CUBE_LEVELS[n / 6 % 6], CUBE_LEVELS[n % 6]);
  }
  BYTE grey = static_cast<BYTE>(8 + 10 * (index - GREY_FIRST < 24 ? index - GREY_FIRST : 23));
  return RGB(grey, grey, grey);
}

void GetPrintColors(const TEXTSTYLE *style, PRINTCOLORS *out) {
  BOOL bColor = (style->bFlags & STYLE_FORE) != 0;
  BOOL bBack = (style->bFlags & STYLE_BACK) != 0;
  out->bBack = bBack || (style->bFlags & STYLE_REVERSE) != 0;
  out->crBack = (style->bFlags & STYLE_REVERSE) != 0 ? REVERSE_BACK : style->crBack;
  // On a background of its own, text keeps its colour, white included.
  if (!bColor)
    out->crText = BLACK;
  else
    out->crText = bBack ? style->crFore : Readable(style->crFore);
}
