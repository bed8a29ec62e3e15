// Paste, Capture and Release, and the clipboard-viewer chain messages.
#include "text/clipboard_commands.h"

#include "app/app.h"
#include "text/textstore.h"

namespace {

// The clipboard's text block while the clipboard is open, or 0 when it holds
// no text or the block cannot be had. The block belongs to the clipboard.
HANDLE ClipboardTextBlock() {
  if (!IsClipboardFormatAvailable(CF_TEXT))
    return 0;
  return GetClipboardData(CF_TEXT);
}

void RedrawPreview(HWND hwnd) {
  InvalidateRect(hwnd, &appstate.rcClient, TRUE);
}

// The old text goes only once the copy has been made, so a copy that cannot
// be allocated leaves the text as it was.
BOOL ReplaceTextWith(HANDLE clip) {
  HGLOBAL hNew = CopyClipText(clip);
  if (!hNew)
    return FALSE;
  if (appstate.hText)
    GlobalFree(appstate.hText);
  appstate.hText = hNew;
  appstate.bClipText = TRUE;
  return TRUE;
}

void AddToText(HANDLE clip) {
  if (appstate.hText)
    appstate.hText = AppendClipText(appstate.hText, clip);
  else {
    appstate.hText = CopyClipText(clip);
    appstate.bClipText = TRUE;
  }
}

// Where the desktop tells us only of copies made in our own windows, capture
// would miss the rest without a word: say so rather than start.
void ReportNoCapture(HWND hwnd) {
  char text[256];
  LoadString(appstate.hInst, IDS_NOCAPTURE, text, sizeof text);
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwnd, text, szAppName, MB_ICONEXCLAMATION);
}

void PassOnDrawClipboard() {
  if (appstate.hwndNextViewer)
    SendMessage(appstate.hwndNextViewer, WM_DRAWCLIPBOARD, 0, 0);
}

} // namespace

LRESULT CmdPaste(HWND hwnd) {
  if (!OpenClipboard(hwnd))
    return 0;
  HANDLE clip = ClipboardTextBlock();
  if (clip && ReplaceTextWith(clip))
    RedrawPreview(hwnd);
  CloseClipboard();
  return 0;
}

LRESULT CmdCapture(HWND hwnd) {
  if (appstate.bCapture)
    return 0;
  if (!IsClipboardViewerAvailable()) {
    ReportNoCapture(hwnd);
    return 0;
  }
  appstate.bCapture = TRUE;
  // Joining sends WM_DRAWCLIPBOARD before it returns: the current clipboard
  // text is taken at once, and passed on to the old next viewer, if any.
  appstate.hwndNextViewer = SetClipboardViewer(hwnd);
  return 0;
}

LRESULT CmdRelease(HWND hwnd) {
  if (!appstate.bCapture)
    return 0;
  appstate.bCapture = FALSE;
  ChangeClipboardChain(hwnd, appstate.hwndNextViewer);
  return 0;
}

// A copy that offered text which could not be had (its program stopped
// sending, or it was too large) is skipped with a beep, as a capture that
// cannot grow the text is; capturing goes on.
LRESULT OnDrawClipboard(HWND hwnd) {
  if (OpenClipboard(hwnd)) {
    HANDLE clip = ClipboardTextBlock();
    if (clip) {
      AddToText(clip);
      RedrawPreview(hwnd);
    } else if (IsClipboardFormatAvailable(CF_TEXT)) {
      MessageBeep(0);
    }
    CloseClipboard();
  }
  PassOnDrawClipboard();
  return 0;
}

LRESULT OnChangeCbChain(HWND, WPARAM wParam, LPARAM lParam) {
  const HWND leaving = static_cast<HWND>(wParam);
  if (leaving == appstate.hwndNextViewer)
    appstate.hwndNextViewer = LOWORD(lParam);
  else if (appstate.hwndNextViewer)
    SendMessage(appstate.hwndNextViewer, WM_CHANGECBCHAIN, wParam, lParam);
  return 0;
}
