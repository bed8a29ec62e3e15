// The page preview: the main window shows the first printed page, the whole
// printer page mapped onto the client area.
#include "output/preview.h"

#include "output/layout.h"
#include "output/printer.h"

void PaintPreview(HDC paint, const RECT *client, HDC printer, HGLOBAL text) {
  if (!printer || !text)
    return;
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  int clientWidth = client->right - client->left;
  int clientHeight = client->bottom - client->top;
  // The header shows the count once it is known.
  LAYOUTHEADER header = {.name = DocumentName(), .pageCount = 0, .pixel = 1};
  if (appstate.bHeader) {
    SyncPreviewCount(&page);
    if (appstate.Preview.Count.bDone)
      header.pageCount = appstate.Preview.Count.nPage;
    if (clientHeight > 0)
      header.pixel = (page.vertRes + clientHeight - 1) / clientHeight;
  }
  PatBlt(paint, client->left, client->top, clientWidth, clientHeight, PATCOPY);
  int earlierMode = SetMapMode(paint, MM_ANISOTROPIC);
  SetWindowExt(paint, page.horzRes, page.vertRes);
  SetViewportExt(paint, clientWidth, clientHeight);
  // The screen's fonts keep the printer fonts' widths.
  LayoutText(paint, &page, text, PASS_PREVIEW, printer, &header);
  if (earlierMode)
    SetMapMode(paint, earlierMode);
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
