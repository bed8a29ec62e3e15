// The page preview in the main window.
#pragma once

#include "app/appstate.h"

LRESULT OnPaint(HWND hwnd);
LRESULT OnSize(HWND hwnd);
void PaintPreview(HDC paint, const RECT *client, HDC printer, HGLOBAL text);
