// TYPEDLGPROC: the style list, one entry per font of the chosen typeface.
#include "fonts/font_dialogs.h"
#include "fonts/font_list.h"

namespace {

constexpr FONTLIST StyleList = {StyleText, &APPSTATE::nStyleSel};

} // namespace

BOOL TYPEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  return FontListProc(StyleList, hDlg, message, wParam, lParam);
}
