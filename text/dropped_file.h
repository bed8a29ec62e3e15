// Files dropped on the main window from a file manager.
#pragma once

#include "app/appstate.h"

// WM_DROPFILES: the first file dropped opens as a file chosen in Open.
LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam);
