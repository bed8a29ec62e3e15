#include "settings/layout_dialog.h"

LRESULT CmdLayout(HWND) {
  return 0;
}
BOOL PAGEDLGPROC(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
