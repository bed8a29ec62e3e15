// File names for finished PDFs, made from document names.
#pragma once

#include <string>
#include <string_view>

namespace win::drv::pdf {

// A name that stays in its folder and is not hidden: path separators and
// control characters become '_', leading dots and spaces go, a long name is
// cut on a character boundary, and an empty one is "Untitled". UTF-8 in.
std::string SafeFileStem(std::string_view title);
// Every name NumberedPdfName gives fits in this many bytes (a file name's
// limit on Linux file systems).
inline constexpr std::size_t kMaxPdfNameBytes = 255;
// "stem.pdf" for the first, then "stem (2).pdf", "stem (3).pdf" ...
std::string NumberedPdfName(const std::string &stem, int number);

} // namespace win::drv::pdf
