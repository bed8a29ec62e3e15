// Paste, Capture and Release, and the clipboard-viewer chain messages.
#pragma once

#include "app/appstate.h"

LRESULT CmdPaste(HWND hwnd);
LRESULT CmdCapture(HWND hwnd);
LRESULT CmdRelease(HWND hwnd);
LRESULT OnDrawClipboard(HWND hwnd);
LRESULT OnChangeCbChain(HWND hwnd, WPARAM wParam, LPARAM lParam);
