// korvanel FILE: the file opens as if chosen in Open, and its folder becomes
// the current one, so that Open lists it and szFileName names it as Open
// would. A file that cannot be read leaves the window empty and says why.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/command_line.h"
#include "text/open_dialog.h"

namespace {

// Where the folder part of path ends: the last separator, or npos.
std::string::size_type FolderEnd(const std::string &path) {
  return path.find_last_of("/\\");
}

void ReportUnreadable(HWND hwnd, LPCSTR path, DWORD error) {
  char text[FILENAME_BYTES + 256];
  std::snprintf(text, sizeof text, "Cannot read file %s: %s", path,
                error != 0 ? std::strerror(static_cast<int>(error)) : "unknown error");
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwnd, text, szAppName, MB_ICONEXCLAMATION);
}

} // namespace

void OpenStartupFile(HWND hwnd, LPCSTR path) {
  std::string name = path;
  std::string::size_type end = FolderEnd(name);
  SetLastError(0);
  if (!ReplaceTextFromFile(hwnd, path)) {
    ReportUnreadable(hwnd, path, GetLastError());
    return;
  }
  if (end == std::string::npos) {
    lstrcpy(appstate.szFileName, path);
    return;
  }
  std::string folder = end == 0 ? "/" : name.substr(0, end);
  // Without its folder current, the bare name would name some other file:
  // the print job then keeps the path as given.
  if (SetCurrentDirectory(folder.c_str()))
    lstrcpy(appstate.szFileName, name.substr(end + 1).c_str());
  else
    lstrcpy(appstate.szFileName, path);
}
