// Fixed-decimal number text.
#include "drivers/common/pdf/number_text.h"

#include <charconv>
#include <cmath>

namespace win::pdfwriter {
namespace {

// Formats numbers as plain text for PDF, without exponents or any influence of the locale.
// AppendReal rounds to a scaled integer and works on that, so its digits come from exact integer
// division. kPowers is indexed by the number of decimals.
constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// Beyond this the scaled value would not fit 63 bits at six decimals.
constexpr double kLargest = 9e12;
constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

void AppendInt(std::string &out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendReal(std::string &out, double value, int decimals) {
  // Keeps the index within kPowers.
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  if (!std::isfinite(value)) {
    value = 0;
  }
  value = value > kLargest ? kLargest : value < -kLargest ? -kLargest : value;
  const std::int64_t scale = kPowers[decimals];
  std::int64_t scaled = std::llround(value * static_cast<double>(scale));
  // Tested after rounding, so -0.0004 at three decimals gives 0 and not -0.
  if (scaled == 0) {
    out.push_back('0');
    return;
  }
  if (scaled < 0) {
    out.push_back('-');
    scaled = -scaled;
  }
  std::int64_t whole = scaled / scale;
  std::int64_t fraction = scaled % scale;
  AppendInt(out, whole);
  if (fraction == 0) {
    return;
  }
  // 12.05 at three decimals is scaled to 12050, leaving a fraction of 50. Dropping its zero leaves
  // two digits, and filling them from the right restores the leading zero: 05.
  int digits = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  char buffer[8];
  for (int i = digits - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out.push_back('.');
  out.append(buffer, static_cast<std::size_t>(digits));
}

// Bits above the low 16 are dropped: 0x12345 gives 2345.
void AppendHex16(std::string &out, unsigned value) {
  out.push_back(kHexDigits[(value >> 12) & 15]);
  out.push_back(kHexDigits[(value >> 8) & 15]);
  out.push_back(kHexDigits[(value >> 4) & 15]);
  out.push_back(kHexDigits[value & 15]);
}

void AppendHexBytes(std::string &out, std::string_view bytes) {
  for (unsigned char c : bytes) {
    out.push_back(kHexDigits[c >> 4]);
    out.push_back(kHexDigits[c & 15]);
  }
}

} // namespace win::pdfwriter
