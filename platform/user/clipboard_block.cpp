// The clipboard's text blocks, in the same global memory as the program's.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/backend_clipboard.h"

namespace win::internal {

HGLOBAL MakeClipboardBlock(std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<DWORD>::max()) {
    Fail("GetClipboardData", "the clipboard text is too large for a memory block");
    return 0;
  }
  const auto size = static_cast<DWORD>(bytes.size());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == 0) {
    Fail("GetClipboardData", "no memory for the clipboard text");
    return 0;
  }
  if (size == 0)
    return block;
  void *memory = GlobalLock(block);
  if (memory == nullptr) {
    GlobalFree(block);
    Fail("GetClipboardData", "the clipboard text block cannot be locked");
    return 0;
  }
  std::memcpy(memory, bytes.data(), size);
  GlobalUnlock(block);
  return block;
}

HGLOBAL MakeTextBlock(std::string_view text) {
  std::string bytes(text);
  std::replace(bytes.begin(), bytes.end(), '\0', ' ');
  bytes.push_back('\0');
  return MakeClipboardBlock(bytes);
}

} // namespace win::internal
