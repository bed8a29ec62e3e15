// Document names to file names.
#include "drivers/pdf/file_name.h"

#include "platform/kernel/charset.h"

namespace win::drv::pdf {
namespace {

// Room for " (99999).pdf" within the 255 bytes of a file name.
constexpr std::size_t kMaxStemBytes = 200;

// Bytes from 0x80 up pass, so UTF-8 sequences survive; the unsigned parameter keeps them from
// comparing as negative, below 0x20.
bool Unsafe(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
}

} // namespace

std::string SafeFileStem(std::string_view title) {
  std::string stem;
  stem.reserve(title.size());
  for (const char c : title)
    stem += Unsafe(static_cast<unsigned char>(c)) ? '_' : c;
  // Runs after the replacement: "../a" becomes ".._a", then "_a". A title of only dots and spaces
  // is erased whole.
  const auto first = stem.find_first_not_of(". ");
  stem.erase(0, first == std::string::npos ? stem.size() : first);
  stem.resize(charset::BoundaryAtOrBefore(stem, kMaxStemBytes));
  // The cut can leave a space at the end, so this trimming follows it.
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  return stem.empty() ? "Untitled" : stem;
}

std::string NumberedPdfName(const std::string &stem, int number) {
  return number <= 1 ? stem + ".pdf" : stem + " (" + std::to_string(number) + ").pdf";
}

} // namespace win::drv::pdf
