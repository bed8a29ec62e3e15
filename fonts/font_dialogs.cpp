/*
 * Answers the Fonts command and its dialog messages with zero or FALSE, and gives an empty style
 * text.
 */
#include "fonts/font_dialogs.h"

LRESULT CmdFonts(HWND) {
  return 0;
}
BOOL FONTDLGPROC(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
BOOL TYPEDLGPROC(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
BOOL SCALEDLGPROC(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
void StyleText(const FONTRECORD *, char *out, int size) {
  if (size > 0)
    out[0] = 0;
}
