// About: the size of the text block, in a box captioned from the strings.
#include "app/app.h"

LRESULT CmdAbout(HWND hwnd) {
  char szCaption[64];
  char szText[32];
  LoadString(appstate.hInst, IDS_ABOUT, szCaption, sizeof szCaption);
  DWORD size = appstate.hText ? GlobalSize(appstate.hText) : 0;
  wnsprintf(szText, sizeof szText, "%u bytes.", static_cast<UINT>(size));
  MessageBeep(MB_ICONASTERISK);
  MessageBox(hwnd, szText, szCaption, MB_ICONINFORMATION);
  return 0;
}
