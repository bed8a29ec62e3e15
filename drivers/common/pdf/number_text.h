// Numbers as a PDF file writes them: integers, and reals with a fixed number
// of decimals and no trailing zeros. No printf: content streams write
// several numbers for every glyph.
#pragma once

#include <cstdint>
#include <string>

namespace win::pdfwriter {

void AppendInt(std::string &out, std::int64_t value);
// value rounded to decimals places (0 to 6), written without an exponent
// and without trailing zeros ("12.5", "-3", "0.001"); a value that rounds to
// zero is "0", never "-0". Values beyond about 9e12 are clamped there.
void AppendReal(std::string &out, double value, int decimals);

} // namespace win::pdfwriter
