// FONTDLGPROC: the typeface list, one entry per typeface of the printer.
#include "fonts/font_dialogs.h"
#include "fonts/font_list.h"

namespace {

// A face name fills its 32 bytes when it is exactly 32 characters long.
void FaceText(const FONTRECORD *record, char *out, int size) {
  int n = 0;
  for (; n < size - 1 && n < LF_FACESIZE && record->lfFaceName[n]; n++)
    out[n] = record->lfFaceName[n];
  if (size > 0)
    out[n] = 0;
}

constexpr FONTLIST TypefaceList = {FaceText, &APPSTATE::nFaceSel};

} // namespace

BOOL FONTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  return FontListProc(TypefaceList, hDlg, message, wParam, lParam);
}
