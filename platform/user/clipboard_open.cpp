// Opening the clipboard and reading its text. One opener at a time; the text
// block that GetClipboardData hands out belongs to the clipboard.
#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/clipboard_internal.h"
#include "platform/user/user.h"

namespace win {
namespace {

bool clipboardOpen = false;
// The block made from a copy that the back end read as it was made, for
// this opening.
HGLOBAL readBlock = 0;

// The block of the copy read for the change being delivered; 0, recorded,
// when its text did not come.
HANDLE DeliveredBlock(const internal::ClipboardCopy &read) {
  if (!read.hasText)
    return 0;
  if (!read.failure.empty()) {
    internal::Fail("GetClipboardData", read.failure);
    return 0;
  }
  if (readBlock == 0)
    readBlock = internal::MakeTextBlock(read.text);
  return readBlock;
}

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
  if (readBlock != 0)
    GlobalFree(readBlock);
  readBlock = 0;
  internal::CurrentClipboard().Closed();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT || internal::DeliveredCopyGone())
    return FALSE;
  if (const internal::ClipboardCopy *read = internal::DeliveredRead())
    return read->hasText ? TRUE : FALSE;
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
  if (const internal::ClipboardCopy *read = internal::DeliveredRead())
    return DeliveredBlock(*read);
  internal::ClipboardBackend &clipboard = internal::CurrentClipboard();
  HANDLE block = clipboard.TextBlock();
  if (block != 0 && internal::DeliveredCopyGone()) {
    clipboard.Closed();
    return 0;
  }
  return block;
}

} // namespace win
