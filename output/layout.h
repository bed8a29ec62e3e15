// The page layout engine shared by the preview and printing.
#pragma once

#include "app/appstate.h"

enum LAYOUTMODE { LAYOUT_PREVIEW, LAYOUT_PRINT };
enum LAYOUTRESULT { LAYOUT_NOFONT, LAYOUT_NOTEXT, LAYOUT_DONE };

// The printer's page: VERTRES, HORZRES, LOGPIXELSY and LOGPIXELSX.
struct PAGEMETRICS {
  int vertRes;
  int horzRes;
  int logPixelsY;
  int logPixelsX;
};

// The page of a printer context, read in the order the engine needs it.
void ReadPageMetrics(HDC printer, PAGEMETRICS *page);

// Fills a LOGFONT for a device from a font record in points.
void RealizeFontRecord(const FONTRECORD *record, const PAGEMETRICS *page, LOGFONT *out);

// Lays out the text on target: every page in print mode (page ends and
// next-sheet prompts included), the first page only in preview mode, where
// widthOverride replaces the font's width. Geometry comes from page.
LAYOUTRESULT LayoutText(HDC target, const PAGEMETRICS *page, HGLOBAL text, LAYOUTMODE mode,
                        int widthOverride);
