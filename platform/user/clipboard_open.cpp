// Opening the clipboard and reading its text. One opener at a time; the text
// block that GetClipboardData hands out belongs to the clipboard.
#include "platform/internal/errors.h"
#include "platform/user/clipboard_internal.h"
#include "platform/user/user.h"

namespace win {
namespace {

bool clipboardOpen = false;

} // namespace

BOOL OpenClipboard(HWND hwnd) {
  if (hwnd != 0 && !IsWindow(hwnd))
    return internal::Fail("OpenClipboard", "not a window");
  if (clipboardOpen)
    return internal::Fail("OpenClipboard", "the clipboard is already open");
  if (internal::CurrentClipboard().HeldElsewhere())
    return internal::Fail("OpenClipboard", "another program holds the clipboard open");
  clipboardOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!clipboardOpen)
    return internal::Fail("CloseClipboard", "the clipboard is not open");
  clipboardOpen = false;
  internal::CurrentClipboard().Closed();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT || internal::DeliveredCopyGone())
    return FALSE;
  return internal::CurrentClipboard().HasText() ? TRUE : FALSE;
}

// A change whose copy has gone has nothing to read: what the clipboard holds
// now is a later copy, which its own change reads. The copy is asked for
// again after the read, as it may go while the read is made.
HANDLE GetClipboardData(UINT format) {
  if (!clipboardOpen) {
    internal::Fail("GetClipboardData", "the clipboard is not open");
    return 0;
  }
  if (format != CF_TEXT || internal::DeliveredCopyGone())
    return 0;
  internal::ClipboardBackend &clipboard = internal::CurrentClipboard();
  HANDLE block = clipboard.TextBlock();
  if (block != 0 && internal::DeliveredCopyGone()) {
    clipboard.Closed();
    return 0;
  }
  return block;
}

} // namespace win
