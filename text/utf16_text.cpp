// A UTF-16 text (what many editors of other systems save) decoded to the
// layer's UTF-8 by the C library's iconv, then converted as any text is.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "text/text_load.h"
#include "text/textstore.h"

namespace {

constexpr char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD
constexpr DWORD REPLACEMENT_BYTES = sizeof REPLACEMENT - 1;
constexpr DWORD UNIT_BYTES = 2;
// A code unit gives at most three bytes of UTF-8 (a pair of them four, a
// lone surrogate or an odd last byte the three of U+FFFD).
constexpr unsigned long long UTF8_PER_UNIT = 3;

// Decodes into out, which has room for all of it; returns the bytes written.
// What iconv refuses (a surrogate without its other half, an odd last byte)
// becomes U+FFFD, one for each code unit, and decoding goes on after it.
DWORD Decode(iconv_t cd, const BYTE *bytes, DWORD count, char *out) {
  char *in = const_cast<char *>(reinterpret_cast<const char *>(bytes));
  std::size_t inLeft = count;
  char *to = out;
  std::size_t toLeft = static_cast<std::size_t>(count / UNIT_BYTES + 1) * UTF8_PER_UNIT;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1))
      break;
    if (errno != EILSEQ && errno != EINVAL)
      break;
    std::memcpy(to, REPLACEMENT, REPLACEMENT_BYTES);
    to += REPLACEMENT_BYTES;
    toLeft -= REPLACEMENT_BYTES;
    std::size_t skip = inLeft < UNIT_BYTES ? inLeft : UNIT_BYTES;
    in += skip;
    inLeft -= skip;
    // iconv keeps no state for UTF-16 without a mark, but may have half a
    // pair pending after an error: start afresh.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return static_cast<DWORD>(to - out);
}

} // namespace

HGLOBAL DecodeUtf16Text(const BYTE *bytes, DWORD count, BOOL bBigEndian) {
  unsigned long long room =
      (static_cast<unsigned long long>(count) / UNIT_BYTES + 1) * UTF8_PER_UNIT;
  if (room > MAX_CONTENT)
    return 0;
  iconv_t cd = iconv_open("UTF-8", bBigEndian ? "UTF-16BE" : "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return 0;
  HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(room) + 1);
  char *lpText = hText ? static_cast<char *>(GlobalLock(hText)) : nullptr;
  if (!lpText) {
    if (hText)
      GlobalFree(hText);
    iconv_close(cd);
    return 0;
  }
  DWORD dwLength = Decode(cd, bytes, count, lpText);
  iconv_close(cd);
  ConvertControls(reinterpret_cast<BYTE *>(lpText), 0, dwLength);
  lpText[dwLength] = '\0';
  GlobalUnlock(hText);
  GlobalReAlloc(hText, dwLength + 1, 0);
  return hText;
}
