// The nested loop of every modal state, and the owners it disables.
#include "platform/user/backend_loop.h"
#include "platform/user/backend_window.h"
#include "platform/user/queue_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win::internal {

bool RunModalLoop(const std::function<bool()> &done,
                  const std::function<bool(const MSG &)> &filter) {
  ModalDepth depth;
  while (!done()) {
    if (QuitPending())
      return false;
    MSG msg;
    if (TakeMessage(&msg, 0, 0, 0, true)) {
      if (filter && filter(msg))
        continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    // One round of Qt's events, then done() is asked again: a back end's
    // dialog may close without any message of ours.
    qt::PumpEvents(true);
  }
  return true;
}

ModalOwner::ModalOwner(HWND owner) : owner_(owner) {
  WindowRecord *rec = LookupWindow(owner_);
  if (rec == nullptr) {
    owner_ = 0;
    return;
  }
  if (rec->modalDisables++ == 0 && rec->enabled)
    qt::SetNativeEnabled(*rec, false);
}

ModalOwner::~ModalOwner() {
  WindowRecord *rec = LookupWindow(owner_);
  if (rec == nullptr || rec->modalDisables == 0)
    return;
  if (--rec->modalDisables == 0 && rec->enabled) {
    qt::SetNativeEnabled(*rec, true);
    qt::ActivateNativeWindow(*rec);
  }
}

} // namespace win::internal
