// The page preview: the main window shows a printed page, the first until
// the user moves, the whole printer page mapped onto the client area.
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
  // The screen's fonts keep the printer fonts' widths.
  LayoutPreviewPage(paint, &page, text, printer, &header,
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
