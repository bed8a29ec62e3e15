// GDI: device contexts, drawing objects, mapping modes, fonts and text,
// printing escapes.
#pragma once

#include "platform/types.h"

namespace win {

// Device contexts. A printer context is made from its driver ("PDF", "CUPS",
// "TEST": the module <driver>.DRV in the system directory).
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void *initData);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);

// Mapping modes. SetMapMode returns the earlier mode (0 on failure).
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD SetViewportOrg(HDC hdc, int x, int y);

// Objects. SelectObject returns the object it replaces, 0 on failure.
HFONT CreateFontIndirect(const LOGFONT *font);
HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Text. Strings are bytes in the layer's character set (UTF-8; a byte run that
// is not UTF-8 is read as Windows-1252, one character per byte). Counts are
// bytes. Text is measured unhinted and linearly scaled, so the same text
// breaks at the same places on every device.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *out);
int GetTextFace(HDC hdc, int size, LPSTR out);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
// The same in 32-bit units.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *out);
// How many bytes of text fit in maxExtent (ending on a character boundary),
// and, when prefixWidths is not null, the width of each fitting prefix: entry
// i is the width of the bytes before i+1 (bytes inside a character repeat the
// character's end). Work grows with the fitting part, not with count.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int *fit,
                          int *prefixWidths, SIZE *out);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// Tabs expand to the given stops, or with none to every eight average
// character widths from tabOrigin. Returns the extent as GetTextExtent does.
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int *tabStops,
                   int tabOrigin);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Filling and shapes.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// Fonts of the device. The callback gets a LOGFONT and TEXTMETRIC in the
// context's logical units and the type bits; 0 from it stops the listing.
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPVOID data);

// Printing escapes: SETABORTPROC, STARTDOC, NEWFRAME, ENDDOC.
int Escape(HDC hdc, int escape, int inCount, LPCSTR inData, LPVOID outData);

} // namespace win
