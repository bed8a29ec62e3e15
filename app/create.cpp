// WM_CREATE: fill the program-wide record, in a fixed order.
#include "app/app.h"
#include "fonts/font_dialogs.h"
#include "fonts/fonttable.h"
#include "output/print_job.h"
#include "output/print_pages_dialog.h"
#include "output/printer.h"
#include "settings/layout_dialog.h"
#include "settings/profile.h"
#include "text/open_dialog.h"

namespace {

void StoreCallbacks() {
  appstate.lpfnOpenDlgProc = OPENDLGPROC;
  appstate.lpfnPageDlgProc = PAGEDLGPROC;
  appstate.lpfnFontDlgProc = FONTDLGPROC;
  appstate.lpfnTypeDlgProc = TYPEDLGPROC;
  appstate.lpfnScaleDlgProc = SCALEDLGPROC;
  appstate.lpfnFontFunc = FONTFUNC;
  appstate.lpfnAbortFunc = ABORTFUNC;
  appstate.lpfnRangeDlgProc = RANGEDLGPROC;
}

// The font table stays locked for the life of the window.
BOOL AllocFontTable() {
  appstate.hFontTable = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, FONTTABLE_BYTES);
  if (!appstate.hFontTable)
    return FALSE;
  appstate.FONTTABLE = static_cast<FONTRECORD *>(LocalLock(appstate.hFontTable));
  if (!appstate.FONTTABLE) {
    LocalFree(appstate.hFontTable);
    appstate.hFontTable = 0;
    return FALSE;
  }
  appstate.nCurFont = 0;
  return TRUE;
}

} // namespace

BOOL InitAppState(HINSTANCE hInstance) {
  appstate.hInst = hInstance;
  StoreCallbacks();

  ReadPrinterName();
  appstate.bCapture = 0;

  if (!AllocFontTable())
    return FALSE;

  ReadProfileSettings();

  appstate.bStopped = 1;
  appstate.bHelpMode = 0;
  appstate.hText = 0;
  return TRUE;
}

LRESULT OnCreate(HWND hwnd, WPARAM, LPARAM lParam) {
  appstate.hMenu = GetMenu(hwnd);
  if (!InitAppState(reinterpret_cast<const CREATESTRUCT *>(lParam)->hInstance)) {
    PostQuitMessage(0);
    return 0;
  }
  DragAcceptFiles(hwnd, TRUE);
  return 0;
}
