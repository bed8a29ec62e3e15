// The page preview in the main window.
#pragma once

#include "app/appstate.h"
#include "output/layout.h"

LRESULT OnPaint(HWND hwnd);
LRESULT OnSize(HWND hwnd);
void PaintPreview(HDC paint, const RECT *client, HDC printer, HGLOBAL text);

// The page count that the preview's header shows, found at idle time: TRUE
// while some of it is left to do, and one short slice of it, after which the
// preview is redrawn if the count is complete.
BOOL PreviewCountPending();
void CountPreviewPages(HWND hwnd);

// The preview's count for the current text, settings, font and printer:
// starts it afresh when any of them has changed since it began.
void SyncPreviewCount(const PAGEMETRICS *page);
