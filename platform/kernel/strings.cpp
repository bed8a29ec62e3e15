// The 8-bit string functions. Case folding covers ASCII letters; every other
// byte (UTF-8 included) compares as itself.
#include <algorithm>
#include <cstring>

#include "platform/kernel/charset.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/strings.h"

namespace win {

namespace kernel {
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

std::string UnixPath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}
} // namespace kernel

namespace {
int Sign(int difference) {
  return (difference > 0) - (difference < 0);
}
} // namespace

int lstrlen(LPCSTR s) {
  return s == nullptr ? 0 : static_cast<int>(std::strlen(s));
}

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
  if (dst == nullptr || src == nullptr)
    return nullptr;
  return std::strcpy(dst, src);
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
  if (dst == nullptr || src == nullptr)
    return nullptr;
  return std::strcat(dst, src);
}

LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size) {
  if (dst == nullptr || src == nullptr)
    return nullptr;
  if (size <= 0)
    return dst;
  const auto room = static_cast<std::size_t>(size) - 1;
  // Only as much of src is read as could fit, and the few bytes after it
  // that tell whether its last character fits whole.
  const std::string_view read(src, strnlen(src, room + charset::kMaxLength));
  const std::size_t n = charset::BoundaryAtOrBefore(read, room);
  std::memmove(dst, src, n);
  dst[n] = '\0';
  return dst;
}

LPSTR lstrcatn(LPSTR dst, LPCSTR src, int size) {
  if (dst == nullptr || src == nullptr)
    return nullptr;
  const std::size_t used = size > 0 ? strnlen(dst, static_cast<std::size_t>(size)) : 0;
  // A dst with no NUL inside its buffer is no string to add to.
  if (static_cast<int>(used) < size)
    lstrcpyn(dst + used, src, size - static_cast<int>(used));
  return dst;
}

int lstrcmp(LPCSTR a, LPCSTR b) {
  return Sign(std::strcmp(a != nullptr ? a : "", b != nullptr ? b : ""));
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
  auto x = reinterpret_cast<const unsigned char *>(a != nullptr ? a : "");
  auto y = reinterpret_cast<const unsigned char *>(b != nullptr ? b : "");
  for (;; ++x, ++y) {
    int cx = static_cast<unsigned char>(kernel::FoldCase(static_cast<char>(*x)));
    int cy = static_cast<unsigned char>(kernel::FoldCase(static_cast<char>(*y)));
    if (cx != cy || cx == 0)
      return Sign(cx - cy);
  }
}

} // namespace win
