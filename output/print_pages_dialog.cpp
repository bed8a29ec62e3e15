// The Print Pages command and RANGEDLGPROC: From and To start at the page
// the preview shows; OK prints the pages From to To of each copy, a page
// past the end reading as the last page. From greater than To, or a box that
// holds no page number, is refused in the dialog with the focus on that box.
#include "output/print_pages_dialog.h"

#include <initializer_list>

#include "app/app.h"
#include "output/print_job.h"

namespace {

enum : int {
  IDD_FROM = 601,
  IDD_TO = 602,
};

constexpr int PAGE_DIGITS = 7;
constexpr UINT PAGE_MAX = 9999999;

BOOL InitRange(HWND hDlg) {
  int shown = appstate.hText != 0 && appstate.Preview.nPage > 0 ? appstate.Preview.nPage : 1;
  appstate.nRangeFrom = shown;
  appstate.nRangeTo = shown;
  for (int box : {IDD_FROM, IDD_TO}) {
    SetDlgItemInt(hDlg, box, static_cast<UINT>(shown), FALSE);
    SendDlgItemMessage(hDlg, box, EM_LIMITTEXT, PAGE_DIGITS, 0);
  }
  return TRUE;
}

// Says why OK was refused and gives the box the focus, its text selected
// for typing over.
BOOL Refuse(HWND hDlg, int box, UINT message) {
  char text[128];
  LoadString(appstate.hInst, message, text, sizeof text);
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hDlg, text, szAppName, MB_ICONEXCLAMATION);
  HWND item = GetDlgItem(hDlg, box);
  SetFocus(item);
  SendMessage(item, EM_SETSEL, 0, -1);
  return TRUE;
}

BOOL ReadPage(HWND hDlg, int box, int *page) {
  BOOL translated = FALSE;
  UINT value = GetDlgItemInt(hDlg, box, &translated, FALSE);
  if (!translated || value < 1 || value > PAGE_MAX)
    return FALSE;
  *page = static_cast<int>(value);
  return TRUE;
}

BOOL CommitRange(HWND hDlg) {
  int from = 0;
  int to = 0;
  if (!ReadPage(hDlg, IDD_FROM, &from))
    return Refuse(hDlg, IDD_FROM, IDS_NOTAPAGE);
  if (!ReadPage(hDlg, IDD_TO, &to))
    return Refuse(hDlg, IDD_TO, IDS_NOTAPAGE);
  if (from > to)
    return Refuse(hDlg, IDD_FROM, IDS_FROMAFTERTO);
  appstate.nRangeFrom = from;
  appstate.nRangeTo = to;
  EndDialog(hDlg, 1);
  return TRUE;
}

} // namespace

// As Print, it only beeps while a job runs. The selection holds for this
// job alone.
LRESULT CmdPrintPages(HWND hwnd) {
  if (JobState() != JOB_IDLE) {
    MessageBeep(0);
    return 0;
  }
  if (DialogBox(appstate.hInst, "RANGE", hwnd, appstate.lpfnRangeDlgProc) <= 0)
    return 0;
  PAGESELECTION earlier = appstate.PrintPages;
  BOOL earlierToLast = appstate.bPagesToLast;
  appstate.PrintPages = {};
  appstate.PrintPages.nRanges = 1;
  appstate.PrintPages.Range[0] = {appstate.nRangeFrom, appstate.nRangeTo};
  appstate.bPagesToLast = TRUE;
  CmdPrint(hwnd);
  appstate.PrintPages = earlier;
  appstate.bPagesToLast = earlierToLast;
  return 0;
}

BOOL RANGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG)
    return InitRange(hDlg);
  if (message != WM_COMMAND)
    return FALSE;
  switch (LOWORD(wParam)) {
  case IDOK:
    return CommitRange(hDlg);
  case IDCANCEL:
    EndDialog(hDlg, 0);
    return TRUE;
  default:
    return FALSE;
  }
}
