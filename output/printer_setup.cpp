#include "output/printer_setup.h"

LRESULT CmdPrintSetup(HWND) {
  return 0;
}
