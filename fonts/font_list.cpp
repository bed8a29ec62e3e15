// The list dialog behind FONTDLGPROC and TYPEDLGPROC.
#include "fonts/font_list.h"

namespace {

BOOL FillList(const FONTLIST &list, HWND hDlg) {
  char text[LF_FACESIZE + 16];
  for (WORD i = 0; i < appstate.nCurFont; i++) {
    list.entryText(&appstate.FONTTABLE[i], text, sizeof text);
    SendDlgItemMessage(hDlg, IDD_FONTLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  appstate.*list.sample = 0;
  SendDlgItemMessage(hDlg, IDD_FONTLIST, LB_SETCURSEL, 0, 0);
  return TRUE;
}

// An empty list (a printer without fonts of its own) names no record:
// confirming it ends as Cancel does.
BOOL Confirm(HWND hDlg) {
  LRESULT sel = SendDlgItemMessage(hDlg, IDD_FONTLIST, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) {
    EndDialog(hDlg, 0);
    return TRUE;
  }
  appstate.nCurFont = static_cast<WORD>(sel);
  EndDialog(hDlg, 1);
  return TRUE;
}

// The first state change draws the old sample once more, the second the new.
BOOL FollowSelection(const FONTLIST &list, HWND hDlg) {
  SendDlgItemMessage(hDlg, IDD_SAMPLE, BM_SETSTATE, TRUE, 0);
  LRESULT sel = SendDlgItemMessage(hDlg, IDD_FONTLIST, LB_GETCURSEL, 0, 0);
  if (sel != LB_ERR)
    appstate.*list.sample = static_cast<WORD>(sel);
  SendDlgItemMessage(hDlg, IDD_SAMPLE, BM_SETSTATE, FALSE, 0);
  return TRUE;
}

BOOL DrawSample(const FONTLIST &list, HWND hDlg, const DRAWITEMSTRUCT *item) {
  if (item->CtlID != IDD_SAMPLE)
    return FALSE;
  bool empty = SendDlgItemMessage(hDlg, IDD_FONTLIST, LB_GETCOUNT, 0, 0) <= 0;
  DrawFontSample(item, empty ? nullptr : &appstate.FONTTABLE[appstate.*list.sample]);
  return TRUE;
}

BOOL ListCommand(const FONTLIST &list, HWND hDlg, int id, WORD code) {
  switch (id) {
  case IDOK:
    return Confirm(hDlg);
  case IDCANCEL:
    EndDialog(hDlg, 0);
    return FALSE;
  case IDD_FONTLIST:
    return code == LBN_DBLCLK ? Confirm(hDlg) : FollowSelection(list, hDlg);
  default:
    return FALSE;
  }
}

} // namespace

BOOL FontListProc(const FONTLIST &list, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    return FillList(list, hDlg);
  case WM_DRAWITEM:
    return DrawSample(list, hDlg, reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
  case WM_COMMAND:
    return ListCommand(list, hDlg, LOWORD(wParam), HIWORD(lParam));
  default:
    return FALSE;
  }
}
