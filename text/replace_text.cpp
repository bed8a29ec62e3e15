#include "text/replace_text.h"

#include <cerrno>

#include "text/textstore.h"

namespace {

HGLOBAL LoadStandardInput() {
  HFILE input = OpenStandardInput();
  if (input == HFILE_ERROR)
    return 0;
  HGLOBAL text = LoadTextStream(input);
  _lclose(input);
  return text;
}

// The old text goes only once a new one has loaded, so a file that cannot be
// read leaves the text as it was.
BOOL TakeLoadedText(HWND hwnd, HGLOBAL hNew) {
  if (hNew == 0)
    return FALSE;
  if (appstate.hText != 0)
    GlobalFree(appstate.hText);
  appstate.hText = hNew;
  appstate.bClipText = FALSE;
  // Printing from the command line has no window to redraw.
  if (hwnd != 0)
    InvalidateRect(hwnd, &appstate.rcClient, TRUE);
  return TRUE;
}

} // namespace

BOOL ReplaceTextFromFile(HWND hwnd, LPCSTR path) {
  // szFileName could hold only part of a longer name: another name.
  if (lstrlen(path) >= FILENAME_BYTES) {
    SetLastError(ENAMETOOLONG);
    return FALSE;
  }
  SetLastError(0);
  return TakeLoadedText(hwnd, LoadTextFile(path));
}

BOOL ReplaceTextFromStandardInput(HWND hwnd) {
  SetLastError(0);
  return TakeLoadedText(hwnd, LoadStandardInput());
}
