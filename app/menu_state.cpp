// WM_INITMENU: the items follow the clipboard, capture mode and the print job.
#include "app/app.h"

namespace {

UINT State(BOOL enabled) {
  return enabled ? MF_ENABLED : MF_GRAYED;
}

} // namespace

LRESULT OnInitMenu(HWND, WPARAM, LPARAM) {
  HMENU hMenu = appstate.hMenu;
  EnableMenuItem(hMenu, IDM_PASTE, State(IsClipboardFormatAvailable(CF_TEXT)));
  EnableMenuItem(hMenu, IDM_CAPTURE, State(!appstate.bCapture));
  EnableMenuItem(hMenu, IDM_RELEASE, State(appstate.bCapture));
  EnableMenuItem(hMenu, IDM_ABORT, State(!appstate.bStopped));
  return 0;
}
