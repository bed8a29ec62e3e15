// The clipboard-viewer chain. The layer knows only the first viewer; each
// viewer keeps its successor and passes the chain messages on itself.
#include "platform/internal/errors.h"
#include "platform/qt/clipboard_backend.h"
#include "platform/user/user.h"

namespace win {
namespace {

HWND firstViewer = 0;

// A first viewer destroyed without leaving the chain is forgotten, never used.
HWND LiveFirstViewer() {
  if (firstViewer != 0 && !IsWindow(firstViewer))
    firstViewer = 0;
  return firstViewer;
}

} // namespace

HWND SetClipboardViewer(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    internal::Fail("SetClipboardViewer", "not a window");
    return 0;
  }
  internal::CurrentClipboard();
  const HWND previous = LiveFirstViewer();
  firstViewer = hwnd;
  SendMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
  return previous;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
  // The leaving window is only compared, never used: it may be on its way out.
  if (remove == 0)
    return internal::Fail("ChangeClipboardChain", "no window to remove");
  const HWND first = LiveFirstViewer();
  if (first == 0)
    return FALSE;
  if (remove == first) {
    // Only the layer points at the first viewer, so no viewer needs telling.
    firstViewer = IsWindow(next) ? next : 0;
    return TRUE;
  }
  SendMessage(first, WM_CHANGECBCHAIN, remove, MAKELPARAM(static_cast<WORD>(next), 0));
  return TRUE;
}

HWND GetClipboardViewer() {
  return LiveFirstViewer();
}

namespace internal {

void ReportClipboardChange() {
  const HWND first = LiveFirstViewer();
  if (first != 0)
    PostMessage(first, WM_DRAWCLIPBOARD, 0, 0);
}

} // namespace internal
} // namespace win
