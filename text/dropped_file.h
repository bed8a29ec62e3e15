// Files dropped on the main window from a file manager.
#pragma once

#include "app/appstate.h"

// WM_DROPFILES: the first file dropped opens as a file chosen in Open.
LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam);
// Opens path as a file chosen in Open (a dropped file, or one named on the
// command line); FALSE, with the text kept, after a box has said why not.
BOOL OpenFileByName(HWND hwnd, LPCSTR path);
