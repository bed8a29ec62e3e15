#include "text/clipboard_commands.h"

LRESULT CmdPaste(HWND) {
  return 0;
}
LRESULT CmdCapture(HWND) {
  return 0;
}
LRESULT CmdRelease(HWND) {
  return 0;
}
LRESULT OnDrawClipboard(HWND) {
  return 0;
}
LRESULT OnChangeCbChain(HWND, WPARAM, LPARAM) {
  return 0;
}
