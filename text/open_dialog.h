// The Open command and its file dialog.
#pragma once

#include "app/appstate.h"

LRESULT CmdOpen(HWND hwnd);
BOOL OPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
