#include "output/layout.h"

void RealizeFontRecord(const FONTRECORD *, const PAGEMETRICS *, LOGFONT *) {}
LAYOUTRESULT LayoutText(HDC, const PAGEMETRICS *, HGLOBAL, LAYOUTMODE, int) {
  return LAYOUT_NOFONT;
}
