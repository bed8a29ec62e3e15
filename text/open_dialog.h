// The Open command and its file dialog.
#pragma once

#include "app/appstate.h"

LRESULT CmdOpen(HWND hwnd);
// Loads path in place of the current text, as a file chosen in Open is
// loaded; FALSE, with the text unchanged, when it cannot be read. It leaves
// szFileName to the caller.
BOOL ReplaceTextFromFile(HWND hwnd, LPCSTR path);
BOOL OPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
