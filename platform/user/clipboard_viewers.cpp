// The clipboard-viewer chain, and how a change of the clipboard reaches it.
// The layer knows only the first viewer; each viewer keeps its successor and
// passes the chain messages on itself.
//
// A change is posted through the queue to a hidden relay window of the
// layer, which sends WM_DRAWCLIPBOARD on when its turn comes. Each change
// remembers the viewer that was first when it happened, so a window that
// leaves the chain (Release) before its turn does not hear of it, its
// successor does, and a window that joins later is not told of changes that
// it has already read at joining. Each change also keeps the stamp of its
// copy, so that a read made for it can tell when that copy has gone, and the
// copy itself when the back end read it as it was made.
#include <deque>

#include "platform/internal/errors.h"
#include "platform/user/clipboard_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

constexpr const char *RELAY_CLASS = "ClipboardRelay";

struct PendingChange {
  DWORD number;
  HWND viewer; // the first viewer when the change happened
  internal::ClipboardStamp copy;
  std::shared_ptr<const internal::ClipboardCopy> read;
};

struct ChainState {
  HWND firstViewer = 0;
  HWND relay = 0;
  DWORD lastNumber = 0;
  std::deque<PendingChange> pending;
  internal::ClipboardStamp lastCopy = internal::UNKNOWN_COPY;
  internal::ClipboardStamp delivering = internal::UNKNOWN_COPY;
  const internal::ClipboardCopy *deliveringRead = nullptr;
};
ChainState chain;

// Copies are read as they are made only while someone captures them.
void SetFirstViewer(HWND hwnd) {
  if ((chain.firstViewer == 0) != (hwnd == 0))
    internal::CurrentClipboard().ReadEachCopy(hwnd != 0);
  chain.firstViewer = hwnd;
}

// A first viewer destroyed without leaving the chain is forgotten, never used.
HWND LiveFirstViewer() {
  if (chain.firstViewer != 0 && !IsWindow(chain.firstViewer))
    SetFirstViewer(0);
  return chain.firstViewer;
}

// The viewers' reads during this message are made for the change's copy.
void DrawFor(const PendingChange &change) {
  const internal::ClipboardStamp outer = chain.delivering;
  const internal::ClipboardCopy *outerRead = chain.deliveringRead;
  chain.delivering = change.copy;
  chain.deliveringRead = change.read.get();
  SendMessage(change.viewer, WM_DRAWCLIPBOARD, 0, 0);
  chain.delivering = outer;
  chain.deliveringRead = outerRead;
}

void DeliverChange(DWORD number) {
  // Older entries whose relay message was lost (a relay destroyed under
  // them) are dropped with it.
  while (!chain.pending.empty() && chain.pending.front().number <= number) {
    const PendingChange change = chain.pending.front();
    chain.pending.pop_front();
    if (change.number == number && change.viewer != 0 && IsWindow(change.viewer))
      DrawFor(change);
  }
}

LRESULT RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWCLIPBOARD) {
    DeliverChange(static_cast<DWORD>(lParam));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Made when the first viewer joins, outside of any event delivery.
bool EnsureRelay() {
  if (chain.relay != 0 && IsWindow(chain.relay))
    return true;
  chain.pending.clear();
  static const bool registered = internal::RegisterBuiltinClass({RELAY_CLASS, RelayProc, {}});
  if (registered)
    chain.relay = CreateWindow(RELAY_CLASS, "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (chain.relay == 0)
    return internal::Fail("SetClipboardViewer", "the clipboard relay window cannot be made");
  return true;
}

} // namespace

HWND SetClipboardViewer(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    internal::Fail("SetClipboardViewer", "not a window");
    return 0;
  }
  internal::CurrentClipboard();
  EnsureRelay();
  const HWND previous = LiveFirstViewer();
  SetFirstViewer(hwnd);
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
  if (remove != first) {
    SendMessage(first, WM_CHANGECBCHAIN, remove, MAKELPARAM(static_cast<WORD>(next), 0));
    return TRUE;
  }
  // Only the layer points at the first viewer, so no viewer needs telling;
  // changes still on their way to it go to its successor instead.
  SetFirstViewer(IsWindow(next) ? next : 0);
  for (PendingChange &change : chain.pending)
    if (change.viewer == remove)
      change.viewer = chain.firstViewer;
  return TRUE;
}

HWND GetClipboardViewer() {
  return LiveFirstViewer();
}

BOOL IsClipboardViewerAvailable() {
  return internal::CurrentClipboard().HearsEveryCopy() ? TRUE : FALSE;
}

namespace internal {

void ReportClipboardChange(ClipboardStamp copy, std::shared_ptr<const ClipboardCopy> read) {
  // Kept also while no one watches, so a repeat after joining is known.
  if (copy != UNKNOWN_COPY && copy == chain.lastCopy)
    return;
  chain.lastCopy = copy;
  const HWND first = LiveFirstViewer();
  if (first == 0)
    return;
  if (chain.relay == 0 || !IsWindow(chain.relay)) {
    // Without a relay the change still arrives, addressed as it stands now.
    PostMessage(first, WM_DRAWCLIPBOARD, 0, 0);
    return;
  }
  const DWORD number = ++chain.lastNumber;
  chain.pending.push_back({number, first, copy, std::move(read)});
  if (!PostMessage(chain.relay, WM_DRAWCLIPBOARD, 0, static_cast<LPARAM>(number)))
    chain.pending.pop_back();
}

const ClipboardCopy *DeliveredRead() {
  return chain.deliveringRead;
}

bool DeliveredCopyGone() {
  return chain.delivering != UNKNOWN_COPY && chain.deliveringRead == nullptr &&
         !CurrentClipboard().StillCurrent(chain.delivering);
}

} // namespace internal
} // namespace win
