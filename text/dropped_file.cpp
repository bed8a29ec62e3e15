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
// The caption line, the name and the reason, each on a line of its own. A
// name longer than the program holds is shown as far as it would hold it.
constexpr int CAPTIONBYTES = 128;
constexpr int MESSAGEBYTES = CAPTIONBYTES + FILENAME_BYTES + 256;
constexpr char CUTNAME[] = "...";

void ReportUnopened(HWND hwnd, LPCSTR szPath, DWORD dwError) {
  char szText[MESSAGEBYTES] = "";
  LoadString(appstate.hInst, IDS_CANTOPEN, szText, CAPTIONBYTES);
  if (szPath != nullptr) {
    lstrcatn(szText, "\r\n", sizeof szText);
    lstrcatn(szText, szPath, lstrlen(szText) + FILENAME_BYTES);
    if (lstrlen(szPath) >= FILENAME_BYTES)
      lstrcatn(szText, CUTNAME, sizeof szText);
  }
  if (dwError != 0) {
    lstrcatn(szText, "\r\n", sizeof szText);
    lstrcatn(szText, std::strerror(static_cast<int>(dwError)), sizeof szText);
  }
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwnd, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// The folder goes to DlgDirList, which makes a folder current; should that
// fail, the whole path still names the file.
void TakeFileName(HWND hwnd, LPCSTR szPath) {
  LPCSTR lpName = FileBaseName(szPath);
  if (lpName == szPath) {
    lstrcpyn(appstate.szFileName, szPath, sizeof appstate.szFileName);
    return;
  }
  // All before the last '/'; at the root, "/" itself.
  LPCSTR lpSlash = lpName - 1;
  char szFolder[FILENAME_BYTES];
  int nFolder = lpSlash == szPath ? 1 : static_cast<int>(lpSlash - szPath);
  std::memcpy(szFolder, szPath, static_cast<std::size_t>(nFolder));
  szFolder[nFolder] = '\0';
  if (DlgDirList(hwnd, szFolder, 0, 0, 0))
    lstrcpyn(appstate.szFileName, lpName, sizeof appstate.szFileName);
  else
    lstrcpyn(appstate.szFileName, szPath, sizeof appstate.szFileName);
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
