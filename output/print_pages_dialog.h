// File > Print Pages...: some pages of each copy, chosen in the RANGE dialog.
#pragma once

#include "app/appstate.h"

LRESULT CmdPrintPages(HWND hwnd);
BOOL RANGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
