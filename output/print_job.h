// The Print command, one copy, the abort callback and the status box.
#pragma once

#include "app/appstate.h"

LRESULT CmdPrint(HWND hwnd);
void PrintText(HDC printer, HGLOBAL text);
BOOL ABORTFUNC(HDC printer, int code);
LRESULT CmdStatus(HWND hwnd);
