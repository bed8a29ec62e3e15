// The Fonts command: a typeface, then a style of it, then for a font that
// can take any size a height; the choice becomes the current font, is written
// to the profile and shows in the preview.
#include "fonts/font_dialogs.h"
#include "output/printer.h"
#include "settings/profile.h"

namespace {

void RememberCurrentFont() {
  appstate.nSavedFont = appstate.nCurFont;
  appstate.SavedFont = appstate.FONTTABLE[appstate.nCurFont];
  appstate.bFontsBusy = TRUE;
}

// All fourteen fields of the record come back, and the index that names it.
LRESULT RestoreCurrentFont(HDC hdc) {
  appstate.nCurFont = appstate.nSavedFont;
  appstate.FONTTABLE[appstate.nCurFont] = appstate.SavedFont;
  appstate.bFontsBusy = FALSE;
  if (hdc != 0)
    DeleteDC(hdc);
  return 0;
}

void CollectFonts(HDC hdc, LPCSTR face) {
  appstate.nCurFont = 0;
  EnumFonts(hdc, face, appstate.lpfnFontFunc, nullptr);
}

// 1 when the user chose a record; 0 for Cancel, -1 when the dialog could not
// be made. Either of the last two ends the command.
int ChooseFromList(HWND hwnd, DLGPROC proc) {
  return DialogBox(appstate.hInst, "GETFONT", hwnd, proc);
}

bool TakesAnyHeight(HDC hdc) {
  return (GetDeviceCaps(hdc, TEXTCAPS) & TC_SA_DOUBLE) != 0 ||
         appstate.FONTTABLE[appstate.nCurFont].lfWidth == 0;
}

} // namespace

const FONTRECORD *CurrentFontRecord() {
  if (appstate.bFontsBusy)
    return &appstate.SavedFont;
  if (appstate.FONTTABLE == nullptr || appstate.nCurFont >= FONTTABLE_RECORDS)
    return nullptr;
  return &appstate.FONTTABLE[appstate.nCurFont];
}

LRESULT CmdFonts(HWND hwnd) {
  RememberCurrentFont();
  appstate.nCurFont = 0;
  HDC hdc = OpenPrinterDC();
  if (hdc == 0)
    return RestoreCurrentFont(0);
  SetMapMode(hdc, MM_TWIPS);

  CollectFonts(hdc, nullptr);
  if (ChooseFromList(hwnd, appstate.lpfnFontDlgProc) <= 0)
    return RestoreCurrentFont(hdc);

  char szBuffer[LF_FACESIZE + 1] = {};
  for (int i = 0; i < LF_FACESIZE && appstate.FONTTABLE[appstate.nCurFont].lfFaceName[i]; i++)
    szBuffer[i] = appstate.FONTTABLE[appstate.nCurFont].lfFaceName[i];
  CollectFonts(hdc, szBuffer);
  if (ChooseFromList(hwnd, appstate.lpfnTypeDlgProc) <= 0)
    return RestoreCurrentFont(hdc);

  if (TakesAnyHeight(hdc)) {
    if (DialogBox(appstate.hInst, "SCALE", hwnd, appstate.lpfnScaleDlgProc) < 0)
      return RestoreCurrentFont(hdc);
    appstate.FONTTABLE[appstate.nCurFont].lfWidth = 0;
  }

  appstate.bFontsBusy = FALSE;
  WriteFontSettings();
  InvalidateRect(hwnd, &appstate.rcClient, TRUE);
  DeleteDC(hdc);
  return 0;
}
