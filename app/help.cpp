// Context help: F1 shows the general text; Shift+F1 or the right button arms
// help mode, and the next command shows its own text instead of running.
#include "app/app.h"

void ShowHelpText(HWND hwnd, HINSTANCE hInst, UINT number) {
  if (number > 0xFFFF)
    return;
  HRSRC hRes =
      FindResource(hInst, MAKEINTRESOURCE(static_cast<WORD>(number)), MAKEINTRESOURCE(RT_HELPTEXT));
  if (!hRes)
    return;
  HGLOBAL hText = LoadResource(hInst, hRes);
  if (!hText)
    return;
  LPCSTR lpText = static_cast<LPCSTR>(LockResource(hText));
  if (lpText) {
    MessageBeep(MB_ICONASTERISK);
    MessageBox(hwnd, lpText, szAppName, MB_ICONINFORMATION);
    GlobalUnlock(hText);
  }
  FreeResource(hText);
}

LRESULT OnHelpKey(HWND hwnd, WPARAM wParam, LPARAM) {
  if (wParam != VK_F1 || appstate.bHelpMode)
    return 0;
  if (GetKeyState(VK_SHIFT) < 0)
    appstate.bHelpMode = 1;
  else
    ShowHelpText(hwnd, appstate.hInst, 1);
  return 0;
}

LRESULT OnArmHelp(HWND, WPARAM, LPARAM) {
  if (!appstate.bHelpMode)
    appstate.bHelpMode = 1;
  return 0;
}

LRESULT OnHelpCommand(HWND hwnd, WPARAM wParam) {
  ShowHelpText(hwnd, appstate.hInst, static_cast<UINT>(wParam));
  appstate.bHelpMode = 0;
  return 0;
}
