// Numbers as a PDF file writes them: integers, reals with a fixed number of
// decimals and no trailing zeros, and upper-case hex. No printf: content
// streams write several numbers for every glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win::pdfwriter {

void AppendInt(std::string &out, std::int64_t value);
// value rounded to decimals places (0 to 6), written without an exponent
// and without trailing zeros ("12.5", "-3", "0.001"); a value that rounds to
// zero is "0", never "-0". Values beyond about 9e12 are clamped there.
void AppendReal(std::string &out, double value, int decimals);
// The low 16 bits of value as four hex digits (a glyph id, a UTF-16 unit).
void AppendHex16(std::string &out, unsigned value);
// Each byte as two hex digits.
void AppendHexBytes(std::string &out, std::string_view bytes);

} // namespace win::pdfwriter
