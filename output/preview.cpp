#include "output/preview.h"

LRESULT OnPaint(HWND) {
  return 0;
}
LRESULT OnSize(HWND) {
  return 0;
}
void PaintPreview(HDC, const RECT *, HDC, HGLOBAL) {}
