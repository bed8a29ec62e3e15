#include "output/print_job.h"

LRESULT CmdPrint(HWND) {
  return 0;
}
void PrintText(HDC, HGLOBAL) {}
BOOL ABORTFUNC(HDC, int) {
  return FALSE;
}
LRESULT CmdStatus(HWND) {
  return 0;
}
