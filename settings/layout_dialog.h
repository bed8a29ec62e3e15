// The Layout command and its dialog.
#pragma once

#include "app/appstate.h"

LRESULT CmdLayout(HWND hwnd);
BOOL PAGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
