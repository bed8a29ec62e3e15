// The page layout engine shared by the preview and printing.
#pragma once

#include "app/appstate.h"

// What a pass of the engine does: draw the first page on the window, print
// every page, or count the pages a print would make without drawing.
enum LAYOUTPASS { PASS_PREVIEW, PASS_PRINT, PASS_COUNT };
enum LAYOUTRESULT { LAYOUT_NOFONT, LAYOUT_NOTEXT, LAYOUT_DONE };

// The printer's page: VERTRES, HORZRES, LOGPIXELSY and LOGPIXELSX.
struct PAGEMETRICS {
  int vertRes;
  int horzRes;
  int logPixelsY;
  int logPixelsX;
};

// What the page header shows when the "header" setting is on: the
// document's name and the copy's page count (0 while it is not known; a
// print run counts its own). pixel is one pixel of the target in its logical
// units, so that the rule under the header never vanishes in a small preview.
// A preview that waits for its count to reach the page moved to names that
// page (named) over the page it still shows; 0 names the page laid out.
struct LAYOUTHEADER {
  LPCSTR name;
  int pageCount;
  int pixel;
  int named;
};

// The page of a printer context, read in the order the engine needs it.
void ReadPageMetrics(HDC printer, PAGEMETRICS *page);

// Fills a LOGFONT for a device from a font record in points.
void RealizeFontRecord(const FONTRECORD *record, const PAGEMETRICS *page, LOGFONT *out);

// The header's name of the current text: its file name without the folder,
// or "Clipboard" for pasted or captured text.
LPCSTR DocumentName();
// "Page N of M" into out, or "Page N of ..." while the count (pages) is not
// known; out holds at least PAGEOF_BYTES.
constexpr int PAGEOF_BYTES = 32;
void FormatPageOf(char *out, int page, int pages);

// Lays out the text on target: in a print pass every page that
// appstate.PrintPages selects (page ends and next-sheet prompts included,
// after a count of the pages), the first page only in a preview pass, where
// each font takes the average width it has on the printer widthsFrom (0: the
// widths it has on target), so that the preview breaks its lines where the
// printer does. A count pass measures the whole text and draws nothing
// (CountPages gives its result). Geometry comes from page.
LAYOUTRESULT LayoutText(HDC target, const PAGEMETRICS *page, HGLOBAL text, LAYOUTPASS pass,
                        HDC widthsFrom, const LAYOUTHEADER *header);
// A preview pass of the page that starts at start (from the page-start
// index; null for the first page).
LAYOUTRESULT LayoutPreviewPage(HDC target, const PAGEMETRICS *page, HGLOBAL text, HDC widthsFrom,
                               const LAYOUTHEADER *header, const SCANPOS *start);

// Goes on with a count of the pages that a print run would make of the text,
// measuring on target without drawing: at most pieces pieces (0: no limit).
// count->bDone is set when the count is complete; count->nPage is then the
// number of pages. index, when not null, gets the start of each page the
// count passes (see output/page_index.h).
LAYOUTRESULT CountPages(HDC target, const PAGEMETRICS *page, HGLOBAL text, SCANPOS *count,
                        DWORD pieces, PAGEINDEX *index);
