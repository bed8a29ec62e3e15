// The two ways the program ends: Close destroys the window, Exit quits at
// once. Both leave the viewer chain and free the font table; a print job
// that is still inside its abort loop sees the cleared handles.
#include "app/app.h"
#include "output/preview.h"

void LeaveViewerChain(HWND hwnd) {
  if (!appstate.bCapture)
    return;
  ChangeClipboardChain(hwnd, appstate.hwndNextViewer);
  appstate.bCapture = 0;
}

void FreeFontTable() {
  if (!appstate.hFontTable)
    return;
  LocalUnlock(appstate.hFontTable);
  LocalFree(appstate.hFontTable);
  appstate.FONTTABLE = nullptr;
  appstate.hFontTable = 0;
}

namespace {

void FreeText() {
  if (!appstate.hText)
    return;
  GlobalFree(appstate.hText);
  appstate.hText = 0;
}

} // namespace

LRESULT OnClose(HWND hwnd, WPARAM, LPARAM) {
  appstate.bStopped = 1;
  DestroyWindow(hwnd);
  return 0;
}

LRESULT OnDestroy(HWND hwnd, WPARAM, LPARAM) {
  appstate.bStopped = 1;
  LeaveViewerChain(hwnd);
  FreeText();
  FreeFontTable();
  FreePreviewState();
  PostQuitMessage(0);
  return 0;
}

LRESULT CmdExit(HWND hwnd) {
  appstate.bStopped = 1;
  if (appstate.bCapture) {
    LeaveViewerChain(hwnd);
    FreeText();
  }
  FreeFontTable();
  FreePreviewState();
  PostQuitMessage(0);
  return 0;
}
