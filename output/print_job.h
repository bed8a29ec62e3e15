// The Print command, one copy, the abort callback and the status box.
#pragma once

#include "app/appstate.h"

// How one job on an open printer ended. nResult > 0: it printed nPages,
// delivered to szWhere (both empty when the driver cannot say). Otherwise
// the failed escape's result; bUserStop tells a stop by the user (the status
// box, Exit, Close) from an error.
struct PRINTRESULT {
  int nResult;
  BOOL bUserStop;
  int nPages;
  char szWhere[FILENAME_BYTES];
};

LRESULT CmdPrint(HWND hwnd);
// Runs the job of nCopies copies of hText, named szFileName, on printer,
// which it deletes.
void RunPrintJob(HDC printer, PRINTRESULT *result);
void PrintText(HDC printer, HGLOBAL text);
BOOL ABORTFUNC(HDC printer, int code);
LRESULT CmdStatus(HWND hwnd);
