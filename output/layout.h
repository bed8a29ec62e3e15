// The page layout engine shared by the preview and printing.
#pragma once

#include "app/appstate.h"

enum LAYOUTMODE { LAYOUT_PREVIEW, LAYOUT_PRINT };
enum LAYOUTRESULT { LAYOUT_NOFONT, LAYOUT_NOTEXT, LAYOUT_DONE };

struct PAGEMETRICS {
  int vertRes;
  int horzRes;
  int logPixelsY;
  int logPixelsX;
};

// Fills a LOGFONT for a device from a font record in points.
void RealizeFontRecord(const FONTRECORD *record, const PAGEMETRICS *page, LOGFONT *out);

LAYOUTRESULT LayoutText(HDC target, const PAGEMETRICS *page, HGLOBAL text, LAYOUTMODE mode,
                        int widthOverride);
