// Stepping by one character of the layer's 8-bit set, over the kernel's
// charset. Both read only what the character takes: no further than a NUL,
// and no earlier than a sequence's first byte can lie.
#include <cstring>

#include "platform/kernel/charset.h"
#include "platform/user/user.h"

namespace win {
namespace {

// The longest UTF-8 sequence, in bytes.
constexpr std::size_t kSequenceBytes = 4;

} // namespace

LPSTR AnsiNext(LPCSTR s) {
  if (s == nullptr || *s == '\0') {
    return const_cast<LPSTR>(s);
  }
  const std::string_view next(s, strnlen(s, kSequenceBytes));
  return const_cast<LPSTR>(s + charset::Decode(next, 0).length);
}

// The character before current is the one that holds the byte before it,
// found from the bytes up to a sequence's length on either side.
LPSTR AnsiPrev(LPCSTR start, LPCSTR current) {
  if (start == nullptr || current == nullptr || current <= start) {
    return const_cast<LPSTR>(start);
  }
  const std::size_t before = static_cast<std::size_t>(current - start);
  const std::size_t back = before < kSequenceBytes ? before : kSequenceBytes;
  LPCSTR from = current - back;
  const std::string_view near(from, back + strnlen(current, kSequenceBytes - 1));
  return const_cast<LPSTR>(from + charset::BoundaryAtOrBefore(near, back - 1));
}

} // namespace win
