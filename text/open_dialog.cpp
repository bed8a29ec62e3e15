// The Open command and OPENDLGPROC: a file picked from a directory listing.
// A directory picked in the list ends the dialog like a file; it fails to
// load, and the dialog opens again inside it.
#include "text/open_dialog.h"

#include "text/replace_text.h"

namespace {

enum : int {
  IDD_FILES = 101,
  IDD_PATTERN = 102,
  IDD_DIRECTORY = 103,
};

constexpr UINT LISTFILES = DDL_DRIVES | DDL_DIRECTORY;
constexpr int PATTERNBYTES = 23;
constexpr int PATTERNLIMIT = 24;

void ListFiles(HWND hDlg) {
  char pattern[PATTERNBYTES];
  GetDlgItemText(hDlg, IDD_PATTERN, pattern, PATTERNBYTES);
  SendDlgItemMessage(hDlg, IDD_PATTERN, EM_LIMITTEXT, PATTERNLIMIT, 0);
  DlgDirList(hDlg, pattern, IDD_FILES, 0, LISTFILES);
}

BOOL SelectFile(HWND hDlg) {
  DlgDirSelect(hDlg, appstate.szFileName, IDD_FILES);
  EndDialog(hDlg, 1);
  return TRUE;
}

BOOL OpenCommand(HWND hDlg, int id, WORD code) {
  switch (id) {
  case IDOK:
    return SelectFile(hDlg);
  case IDCANCEL:
    EndDialog(hDlg, 0);
    return FALSE;
  case IDD_FILES:
    return code == LBN_DBLCLK ? SelectFile(hDlg) : TRUE;
  case IDD_PATTERN:
    if (code == EN_CHANGE)
      ListFiles(hDlg);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

// Cancel keeps the text, and the name it was loaded from for the print job.
LRESULT CmdOpen(HWND hwnd) {
  char szKept[FILENAME_BYTES];
  lstrcpyn(szKept, appstate.szFileName, sizeof szKept);
  for (;;) {
    if (DialogBox(appstate.hInst, "GETFILE", hwnd, appstate.lpfnOpenDlgProc) <= 0) {
      lstrcpyn(appstate.szFileName, szKept, sizeof appstate.szFileName);
      return 0;
    }
    if (ReplaceTextFromFile(hwnd, appstate.szFileName))
      return 0;
  }
}

BOOL OPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    DlgDirList(hDlg, appstate.szFileName, 0, IDD_DIRECTORY, LISTFILES);
    ListFiles(hDlg);
    return TRUE;
  case WM_COMMAND:
    return OpenCommand(hDlg, LOWORD(wParam), HIWORD(lParam));
  default:
    return FALSE;
  }
}
