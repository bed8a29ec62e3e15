// The Layout command and PAGEDLGPROC: margins, spacing, columns, copies,
// paper feed, the page header and line numbers, edited on working copies and
// committed on OK.
#include "settings/layout_dialog.h"

#include "settings/profile.h"

namespace {

// Runs the Layout dialog over two sets of fields in appstate: the live settings and the nPage and
// bPage working copies. InitPage copies live to working and fills the controls, PageCommand
// changes the working copies as buttons are pressed, and CommitPage stores the result as live on
// OK. CmdLayout then saves the settings and repaints; after Cancel it does neither. The numbers
// here must equal the control ids in resources/dialogs.cpp.
enum : int {
  IDD_AUTOFEED = 301,
  IDD_HEADER = 302,
  IDD_NUMBERS = 305,
  IDD_LEFT = 306,
  IDD_RIGHT = 320,
  IDD_TOP = 323,
  IDD_BOTTOM = 326,
  IDD_COPIES = 308,
  IDD_SINGLE = 312,
  IDD_DOUBLE = 313,
  IDD_TRIPLE = 314,
  IDD_ONE = 316,
  IDD_TWO = 317,
};

// Three characters are enough for 999, the highest bound of a step button.
constexpr int BOXLIMIT = 3;

// A step button moves its working value by one while it is inside the bound.
struct STEPBUTTON {
  int id;
  // A pointer to member lets a single Step function serve all the values in the table.
  int APPSTATE::*value;
  int step;
  // The last value the button can reach: a maximum when step is positive, a minimum when it is
  // negative.
  int bound;
  int box;
};
constexpr STEPBUTTON StepButtons[] = {
    {303, &APPSTATE::nPageLeft, +1, 999, IDD_LEFT},
    {304, &APPSTATE::nPageLeft, -1, 0, IDD_LEFT},
    {322, &APPSTATE::nPageRight, +1, 999, IDD_RIGHT},
    {321, &APPSTATE::nPageRight, -1, 0, IDD_RIGHT},
    {324, &APPSTATE::nPageTop, -1, 0, IDD_TOP},
    {325, &APPSTATE::nPageTop, +1, 999, IDD_TOP},
    {328, &APPSTATE::nPageBottom, +1, 999, IDD_BOTTOM},
    {327, &APPSTATE::nPageBottom, -1, 0, IDD_BOTTOM},
    {310, &APPSTATE::nPageCopies, +1, 99, IDD_COPIES},
    {309, &APPSTATE::nPageCopies, -1, 1, IDD_COPIES},
};

// The edit boxes, in the order they are filled and read back.
struct NUMBERBOX {
  int id;
  int APPSTATE::*work;
  int APPSTATE::*live;
};
// A box listed here is filled, limited and read back by the loops below, but its working copy
// still needs its own line in InitPage.
constexpr NUMBERBOX NumberBoxes[] = {
    {IDD_TOP, &APPSTATE::nPageTop, &APPSTATE::nTop},
    {IDD_BOTTOM, &APPSTATE::nPageBottom, &APPSTATE::nBottom},
    {IDD_LEFT, &APPSTATE::nPageLeft, &APPSTATE::nLeft},
    {IDD_RIGHT, &APPSTATE::nPageRight, &APPSTATE::nRight},
    {IDD_COPIES, &APPSTATE::nPageCopies, &APPSTATE::nCopies},
};

// Position i stands for spacing i + 1, so the order matters.
constexpr int SpacingButtons[] = {IDD_SINGLE, IDD_DOUBLE, IDD_TRIPLE};

void RewriteBox(HWND hDlg, int box, int value) {
  SendDlgItemMessage(hDlg, box, WM_CLEAR, 0, 0);
  // TRUE means signed, so the cast to UINT does not turn a negative value into a huge number on
  // screen.
  SetDlgItemInt(hDlg, box, static_cast<UINT>(value), TRUE);
}

void CheckSpacing(HWND hDlg, int spacing) {
  // Each button gets a message, since these radio buttons do not clear one another. Spacing 2
  // checks D and clears S and T.
  for (int i = 0; i < 3; i++)
    SendDlgItemMessage(hDlg, SpacingButtons[i], BM_SETCHECK, spacing == i + 1, 0);
}

void CheckColumns(HWND hDlg, int columns) {
  SendDlgItemMessage(hDlg, IDD_ONE, BM_SETCHECK, columns == 1, 0);
  // Any count other than 1 shows as Two, so one button is always marked.
  SendDlgItemMessage(hDlg, IDD_TWO, BM_SETCHECK, columns != 1, 0);
}

BOOL InitPage(HWND hDlg) {
  appstate.nPageLeft = appstate.nLeft;
  appstate.nPageRight = appstate.nRight;
  appstate.nPageTop = appstate.nTop;
  appstate.nPageBottom = appstate.nBottom;
  appstate.nPageCopies = appstate.nCopies;
  appstate.nPageColumns = appstate.nColumns;
  appstate.nPageSpacing = appstate.nSpacing;
  appstate.bPageHeader = appstate.bHeader;
  appstate.nPageNumbers = appstate.nNumbers;

  SendDlgItemMessage(hDlg, IDD_AUTOFEED, BM_SETCHECK, appstate.bFanfold != 0, 0);
  SendDlgItemMessage(hDlg, IDD_HEADER, BM_SETCHECK, appstate.bPageHeader != 0, 0);
  SendDlgItemMessage(hDlg, IDD_NUMBERS, BM_SETCHECK, appstate.nPageNumbers > 0, 0);
  CheckColumns(hDlg, appstate.nPageColumns);
  for (const NUMBERBOX &box : NumberBoxes) {
    SetDlgItemInt(hDlg, box.id, static_cast<UINT>(appstate.*box.work), TRUE);
    SendDlgItemMessage(hDlg, box.id, EM_LIMITTEXT, BOXLIMIT, 0);
  }
  CheckSpacing(hDlg, appstate.nPageSpacing);
  return TRUE;
}

BOOL CommitPage(HWND hDlg) {
  // Reads the boxes and not the working copies, so typed numbers count as well. A box that is
  // empty or holds no number gives 0.
  for (const NUMBERBOX &box : NumberBoxes)
    appstate.*box.live = static_cast<int>(GetDlgItemInt(hDlg, box.id, nullptr, FALSE));
  appstate.nSpacing = appstate.nPageSpacing;
  appstate.nColumns = appstate.nPageColumns;
  appstate.bHeader = appstate.bPageHeader;
  appstate.nNumbers = appstate.nPageNumbers;
  EndDialog(hDlg, 1);
  return TRUE;
}

BOOL Step(HWND hDlg, const STEPBUTTON &button) {
  int &value = appstate.*button.value;
  // The sign of step picks the comparison. Copies at 98 goes to 99; at 99 the test 99 < 99 fails
  // and the value stays.
  if (button.step > 0 ? value < button.bound : value > button.bound)
    value += button.step;
  RewriteBox(hDlg, button.box, value);
  return TRUE;
}

BOOL ToggleFanfold(HWND hDlg) {
  // Changes the live setting at once, so Cancel does not undo it.
  appstate.bFanfold = appstate.bFanfold == 0 ? 1 : 0;
  SendDlgItemMessage(hDlg, IDD_AUTOFEED, BM_SETCHECK, appstate.bFanfold, 0);
  return TRUE;
}

// Unlike Auto-feed, the header is a working copy, committed on OK.
BOOL ToggleHeader(HWND hDlg) {
  appstate.bPageHeader = appstate.bPageHeader == 0 ? 1 : 0;
  SendDlgItemMessage(hDlg, IDD_HEADER, BM_SETCHECK, appstate.bPageHeader, 0);
  return TRUE;
}

// The box numbers every line; a stored "every nth line" stays as long as
// the box is left checked.
BOOL ToggleNumbers(HWND hDlg) {
  // A stored 5 becomes 0 when unchecked, and checking the box again gives 1, not 5.
  appstate.nPageNumbers = appstate.nPageNumbers > 0 ? 0 : 1;
  SendDlgItemMessage(hDlg, IDD_NUMBERS, BM_SETCHECK, appstate.nPageNumbers > 0, 0);
  return TRUE;
}

BOOL PageCommand(HWND hDlg, int id) {
  for (const STEPBUTTON &button : StepButtons)
    if (button.id == id)
      return Step(hDlg, button);
  switch (id) {
  case IDD_SINGLE:
  case IDD_DOUBLE:
  case IDD_TRIPLE:
    // Relies on the three ids being consecutive: D gives 313 - 312 + 1 = 2.
    appstate.nPageSpacing = id - IDD_SINGLE + 1;
    CheckSpacing(hDlg, appstate.nPageSpacing);
    return TRUE;
  case IDD_ONE:
  case IDD_TWO:
    appstate.nPageColumns = id == IDD_ONE ? 1 : 2;
    CheckColumns(hDlg, appstate.nPageColumns);
    return TRUE;
  case IDD_AUTOFEED:
    return ToggleFanfold(hDlg);
  case IDD_HEADER:
    return ToggleHeader(hDlg);
  case IDD_NUMBERS:
    return ToggleNumbers(hDlg);
  case IDOK:
    return CommitPage(hDlg);
  case IDCANCEL:
    EndDialog(hDlg, 0);
    return FALSE;
  default:
    return FALSE;
  }
}

} // namespace

LRESULT CmdLayout(HWND hwnd) {
  // OK ends the dialog with 1. Cancel gives 0 and a dialog that fails to open gives 0 or -1, so
  // both leave without saving.
  if (DialogBox(appstate.hInst, "PAGE", hwnd, appstate.lpfnPageDlgProc) <= 0)
    return 0;
  // Has to follow the dialog, because it writes the live fields that CommitPage has just set.
  WriteLayoutSettings();
  InvalidateRect(hwnd, &appstate.rcClient, TRUE);
  return 0;
}

BOOL PAGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    return InitPage(hDlg);
  case WM_COMMAND:
    // The low word is the control id. Notifications from the edit boxes arrive here too and fall
    // through to the default case of PageCommand.
    return PageCommand(hDlg, LOWORD(wParam));
  default:
    return FALSE;
  }
}
