// Loading a file, or standard input, as the current text: the step that
// Open, a dropped file and the command line share. What each does with the
// name, and how it reports a failure, stays with it.
#pragma once

#include "app/appstate.h"

// Loads path in place of the current text, which is released only once the
// new text has loaded, and has hwnd (0 for no window) show it. FALSE, with
// the text unchanged, when it cannot be read; GetLastError then gives the
// reason, or 0 when none is known. A path that szFileName could not hold is
// refused (ENAMETOOLONG). szFileName is left to the caller.
BOOL ReplaceTextFromFile(HWND hwnd, LPCSTR path);
// The same for standard input, read to its end (a pipe or a terminal too).
BOOL ReplaceTextFromStandardInput(HWND hwnd);
