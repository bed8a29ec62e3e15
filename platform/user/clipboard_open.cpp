// Opening the clipboard and reading its text. One opener at a time; the text
// block that GetClipboardData hands out belongs to the clipboard and lives
// until CloseClipboard.
#include <cstring>
#include <limits>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/qt/clipboard_backend.h"
#include "platform/user/user.h"

namespace win {
namespace {

struct OpenClipboardState {
  bool open = false;
  HGLOBAL textBlock = 0;
};
OpenClipboardState session;

HGLOBAL MakeTextBlock(const std::string &bytes) {
  if (bytes.size() > std::numeric_limits<DWORD>::max()) {
    internal::Fail("GetClipboardData", "the clipboard text is too large for a memory block");
    return 0;
  }
  const auto size = static_cast<DWORD>(bytes.size());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == 0) {
    internal::Fail("GetClipboardData", "no memory for the clipboard text");
    return 0;
  }
  if (size > 0) {
    void *memory = GlobalLock(block);
    if (memory == nullptr) {
      GlobalFree(block);
      internal::Fail("GetClipboardData", "the clipboard text block cannot be locked");
      return 0;
    }
    std::memcpy(memory, bytes.data(), size);
    GlobalUnlock(block);
  }
  return block;
}

} // namespace

BOOL OpenClipboard(HWND hwnd) {
  if (hwnd != 0 && !IsWindow(hwnd))
    return internal::Fail("OpenClipboard", "not a window");
  if (session.open)
    return internal::Fail("OpenClipboard", "the clipboard is already open");
  if (internal::CurrentClipboard().HeldElsewhere())
    return internal::Fail("OpenClipboard", "another program holds the clipboard open");
  session = {true, 0};
  return TRUE;
}

BOOL CloseClipboard() {
  if (!session.open)
    return internal::Fail("CloseClipboard", "the clipboard is not open");
  // A reader that still holds a lock keeps its memory until it unlocks.
  if (session.textBlock != 0)
    GlobalFree(session.textBlock);
  session = {};
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return format == CF_TEXT && internal::CurrentClipboard().HasText() ? TRUE : FALSE;
}

HANDLE GetClipboardData(UINT format) {
  if (!session.open) {
    internal::Fail("GetClipboardData", "the clipboard is not open");
    return 0;
  }
  if (format != CF_TEXT)
    return 0;
  if (session.textBlock != 0)
    return session.textBlock;
  std::optional<std::string> bytes = internal::CurrentClipboard().TextBlock();
  if (!bytes)
    return 0;
  session.textBlock = MakeTextBlock(*bytes);
  return session.textBlock;
}

} // namespace win
