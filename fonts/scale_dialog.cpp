// SCALEDLGPROC: the height of a font that can take any size, in points.
#include "fonts/font_dialogs.h"

namespace {

// Lets the user step or type a font height: nScaleHeight starts from the current record and
// follows the two buttons, and only OK writes the field's number back to the record.
enum : int {
  IDD_HEIGHT = 402,
  IDD_SMALLER = 403,
  IDD_LARGER = 404,
};

constexpr int HEIGHTLIMIT = 3;
constexpr short SMALLEST = 2;
constexpr short LARGEST = 32767;

void ShowHeight(HWND hDlg) {
  SendDlgItemMessage(hDlg, IDD_HEIGHT, WM_CLEAR, 0, 0);
  SetDlgItemInt(hDlg, IDD_HEIGHT, static_cast<UINT>(appstate.nScaleHeight), TRUE);
}

BOOL InitScale(HWND hDlg) {
  appstate.nScaleHeight = appstate.FONTTABLE[appstate.nCurFont].lfHeight;
  SetDlgItemInt(hDlg, IDD_HEIGHT, static_cast<UINT>(appstate.nScaleHeight), TRUE);
  // The limit binds typing only; SetDlgItemInt can still show 1000 once the buttons step past 999.
  SendDlgItemMessage(hDlg, IDD_HEIGHT, EM_LIMITTEXT, HEIGHTLIMIT, 0);
  return TRUE;
}

BOOL ScaleCommand(HWND hDlg, int id) {
  switch (id) {
  case IDD_SMALLER:
    // 3 steps down to 2 and stays there; a record that starts lower is shown unchanged.
    if (appstate.nScaleHeight > SMALLEST)
      appstate.nScaleHeight--;
    ShowHeight(hDlg);
    return TRUE;
  case IDD_LARGER:
    // The largest 16-bit height stays; it never wraps to a negative one.
    if (appstate.nScaleHeight < LARGEST)
      appstate.nScaleHeight++;
    ShowHeight(hDlg);
    return TRUE;
  case IDOK:
    // Read from the field, not from nScaleHeight, which typing does not change, so a typed height
    // counts.
    appstate.FONTTABLE[appstate.nCurFont].lfHeight =
        static_cast<short>(GetDlgItemInt(hDlg, IDD_HEIGHT, nullptr, FALSE));
    EndDialog(hDlg, 1);
    return TRUE;
  case IDCANCEL:
    EndDialog(hDlg, 0);
    return FALSE;
  default:
    return FALSE;
  }
}

} // namespace

BOOL SCALEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    return InitScale(hDlg);
  case WM_COMMAND:
    return ScaleCommand(hDlg, LOWORD(wParam));
  default:
    return FALSE;
  }
}
