// A dropped file opens as a file chosen in Open does: its folder becomes the
// current one, so Open lists it next, and szFileName holds its bare name, the
// print job's document name. Of several files the first opens. A file that
// cannot be read keeps the text and the name, and a box names the file and
// the reason, since a drop that does nothing would look like one not made.
#include "text/dropped_file.h"

#include <cerrno>
#include <cstring>

#include "app/app.h"
#include "text/file_name.h"
#include "text/replace_text.h"

namespace {

constexpr UINT FIRSTFILE = 0;
// The caption line, the name and the reason, each on a line of its own.
constexpr int MESSAGEBYTES = FILENAME_BYTES + 256;

void ReportUnopened(HWND hwnd, LPCSTR szPath, DWORD dwError) {
  char szText[MESSAGEBYTES] = "";
  LoadString(appstate.hInst, IDS_CANTOPEN, szText, 128);
  if (szPath != nullptr) {
    lstrcat(szText, "\r\n");
    lstrcat(szText, szPath);
  }
  if (dwError != 0) {
    lstrcat(szText, "\r\n");
    lstrcat(szText, std::strerror(static_cast<int>(dwError)));
  }
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwnd, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// The folder goes to DlgDirList, which makes a folder current; should that
// fail, the whole path still names the file.
void TakeFileName(HWND hwnd, LPCSTR szPath) {
  LPCSTR lpName = FileBaseName(szPath);
  if (lpName == szPath) {
    lstrcpy(appstate.szFileName, szPath);
    return;
  }
  // All before the last '/'; at the root, "/" itself.
  LPCSTR lpSlash = lpName - 1;
  char szFolder[FILENAME_BYTES];
  int nFolder = lpSlash == szPath ? 1 : static_cast<int>(lpSlash - szPath);
  std::memcpy(szFolder, szPath, static_cast<std::size_t>(nFolder));
  szFolder[nFolder] = '\0';
  if (DlgDirList(hwnd, szFolder, 0, 0, 0))
    lstrcpy(appstate.szFileName, lpName);
  else
    lstrcpy(appstate.szFileName, szPath);
}

} // namespace

LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM) {
  HDROP hDrop = static_cast<HDROP>(wParam);
  char szPath[FILENAME_BYTES];
  UINT nLength = DragQueryFile(hDrop, FIRSTFILE, nullptr, 0);
  BOOL bFits = nLength > 0 && nLength < FILENAME_BYTES;
  if (bFits)
    DragQueryFile(hDrop, FIRSTFILE, szPath, FILENAME_BYTES);
  DragFinish(hDrop);
  if (nLength == 0)
    return 0;
  if (!bFits) {
    ReportUnopened(hwnd, nullptr, ENAMETOOLONG);
    return 0;
  }
  OpenFileByName(hwnd, szPath);
  return 0;
}

BOOL OpenFileByName(HWND hwnd, LPCSTR path) {
  if (!ReplaceTextFromFile(hwnd, path)) {
    ReportUnopened(hwnd, path, GetLastError());
    return FALSE;
  }
  TakeFileName(hwnd, path);
  return TRUE;
}
