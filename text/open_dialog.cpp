#include "text/open_dialog.h"

LRESULT CmdOpen(HWND) {
  return 0;
}
BOOL OPENDLGPROC(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
