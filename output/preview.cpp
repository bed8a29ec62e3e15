// The page preview: the main window shows a printed page, the first until
// the user moves, the whole printer page mapped onto the client area.
#include "output/preview.h"

#include "output/layout.h"
#include "output/printer.h"

// The printer font's average width in printer pixels, so that the screen font
// keeps the printer font's proportions. FALSE when the font cannot be made.
static BOOL PrinterAverageWidth(HDC printer, const PAGEMETRICS *page, int *width) {
  const FONTRECORD *record = CurrentFontRecord();
  if (record == nullptr)
    return FALSE;
  LOGFONT lf;
  RealizeFontRecord(record, page, &lf);
  HFONT font = CreateFontIndirect(&lf);
  if (!font)
    return FALSE;
  HGDIOBJ earlier = SelectObject(printer, font);
  if (!earlier) {
    DeleteObject(font);
    return FALSE;
  }
  TEXTMETRIC tm;
  BOOL measured = GetTextMetrics(printer, &tm);
  SelectObject(printer, earlier);
  DeleteObject(font);
  if (!measured)
    return FALSE;
  *width = tm.tmAveCharWidth;
  return TRUE;
}

void PaintPreview(HDC paint, const RECT *client, HDC printer, HGLOBAL text) {
  if (!printer || !text)
    return;
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  int widthOverride = 0;
  if (!PrinterAverageWidth(printer, &page, &widthOverride))
    return;
  int clientWidth = client->right - client->left;
  int clientHeight = client->bottom - client->top;
  SyncPreviewCount(&page);
  CountTowardsShownPage(printer, &page);
  PREVIEWPAGE shown;
  ChoosePreviewPage(&shown);
  // The header shows the count once it is known.
  LAYOUTHEADER header = {
      .name = DocumentName(), .pageCount = shown.nPages, .pixel = 1, .named = shown.nNamed};
  if (appstate.bHeader && clientHeight > 0)
    header.pixel = (page.vertRes + clientHeight - 1) / clientHeight;
  PatBlt(paint, client->left, client->top, clientWidth, clientHeight, PATCOPY);
  int earlierMode = SetMapMode(paint, MM_ANISOTROPIC);
  SetWindowExt(paint, page.horzRes, page.vertRes);
  SetViewportExt(paint, clientWidth, clientHeight);
  LayoutPreviewPage(paint, &page, text, widthOverride, &header,
                    shown.nPage > 1 ? &shown.Start : nullptr);
  if (earlierMode)
    SetMapMode(paint, earlierMode);
  FinishPreviewPaint(paint, client, &shown);
}

LRESULT OnPaint(HWND hwnd) {
  PAINTSTRUCT ps = {};
  HDC paint = BeginPaint(hwnd, &ps);
  GetClientRect(hwnd, &appstate.rcClient);
  if (paint) {
    HDC printer = OpenPrinterDC();
    if (printer) {
      PaintPreview(paint, &appstate.rcClient, printer, appstate.hText);
      DeleteDC(printer);
    }
  }
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT OnSize(HWND hwnd) {
  InvalidateRect(hwnd, &appstate.rcClient, TRUE);
  return 0;
}
