// The clipboard's text blocks, in the same global memory as the program's.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/backend_clipboard.h"

namespace win::internal {

namespace {

// A block of size bytes, locked, with bytes at its start; 0 (recorded) when
// it cannot be had.
HGLOBAL MakeBlock(std::string_view bytes, std::size_t size, char **memory) {
  if (size > std::numeric_limits<DWORD>::max()) {
    Fail("GetClipboardData", "the clipboard text is too large for a memory block");
    return 0;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  if (block == 0) {
    Fail("GetClipboardData", "no memory for the clipboard text");
    return 0;
  }
  *memory = size == 0 ? nullptr : static_cast<char *>(GlobalLock(block));
  if (size != 0 && *memory == nullptr) {
    GlobalFree(block);
    Fail("GetClipboardData", "the clipboard text block cannot be locked");
    return 0;
  }
  if (!bytes.empty())
    std::memcpy(*memory, bytes.data(), bytes.size());
  return block;
}

} // namespace

HGLOBAL MakeClipboardBlock(std::string_view bytes) {
  char *memory = nullptr;
  HGLOBAL block = MakeBlock(bytes, bytes.size(), &memory);
  if (memory != nullptr)
    GlobalUnlock(block);
  return block;
}

// The text is copied once, straight into its block.
HGLOBAL MakeTextBlock(std::string_view text) {
  if (text.size() > CLIPBOARD_TEXT_LIMIT) {
    Fail("GetClipboardData", "the clipboard text is larger than " +
                                 std::to_string(CLIPBOARD_TEXT_LIMIT >> 20) + " MiB");
    return 0;
  }
  char *memory = nullptr;
  HGLOBAL block = MakeBlock(text, text.size() + 1, &memory);
  if (block == 0)
    return 0;
  std::replace(memory, memory + text.size(), '\0', ' ');
  memory[text.size()] = '\0';
  GlobalUnlock(block);
  return block;
}

} // namespace win::internal
