// WM_GETTEXT and WM_SETTEXT for the controls.
#include "platform/user/control_text.h"

#include <cstring>

namespace win::internal {

LRESULT CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer) {
  auto *out = reinterpret_cast<char *>(buffer);
  if (out == nullptr || size == 0)
    return 0;
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

std::string_view TextIn(LPARAM text) {
  auto *in = reinterpret_cast<const char *>(text);
  return in ? std::string_view(in) : std::string_view();
}

} // namespace win::internal
