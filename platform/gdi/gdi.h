// GDI: device contexts, drawing objects, mapping modes, fonts and text,
// printing escapes.
#pragma once

#include "platform/types.h"

namespace win {

// Device contexts. A printer context is made from its driver ("PDF", "CUPS",
// "TEST": the module <driver>.DRV in the system directory, loaded once and
// kept). The driver name must be a plain module name (letters, digits, '_'
// and '-'); CreateDC returns 0 for any other, for a missing module, a driver
// of another interface version, or a device its driver will not open.
// DeleteDC frees the context's state; a document still open is aborted.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void *initData);
// The rule CreateDC applies to a driver name, for every other way to a
// driver's module (Print Setup loads it for DEVICEMODE): TRUE only for a
// plain module name, which cannot reach outside the system directory.
BOOL IsPrinterDriverName(LPCSTR driver);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);

// Mapping modes. SetMapMode returns the earlier mode (0 on failure). MM_TWIPS
// has 1440 logical units per inch of the device, y growing upwards;
// MM_ANISOTROPIC starts from the extents of the mode before it. The extent
// and origin setters return the earlier pair (x low word, y high word), and
// the extent setters 0 outside MM_ANISOTROPIC or for an extent of 0.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD SetViewportOrg(HDC hdc, int x, int y);

// Objects. SelectObject returns the object it replaces, 0 on failure (a
// stale or bogus handle, a font the device cannot realise). Stock objects
// are never deleted: DeleteObject refuses them. Deleting an object that is
// still selected retires its handle at once; the contexts that have it
// selected keep using it until they select something else or are deleted.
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
// breaks at the same places on every device. Tabs and other control
// characters measure as a space and draw nothing.
//
// Fonts: lfHeight < 0 is the character height (em), > 0 the cell height
// (ascent + descent), 0 twelve points on the device. lfWidth != 0 stretches
// the face to that average character width. tmAveCharWidth is the weighted
// average of the lowercase letters and the space (as the platform reports
// TrueType fonts), and with lfWidth 0 the face keeps its proportions with
// that average made a whole number of logical units: a font realised
// elsewhere at that lfWidth (the preview) measures exactly as this one.
// A character the face lacks comes from a fallback face, at its advance.
// Text is shaped (joining, ligatures, marks, kerning) and each run drawn is
// put in visual order by the Unicode bidirectional algorithm. Escapement and
// orientation are ignored.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *out);
// The realised face (what "Arial" resolves to). Copies what fits on a
// character boundary and returns the bytes copied; with no buffer, the size
// a buffer needs.
int GetTextFace(HDC hdc, int size, LPSTR out);
// Width in the low word, height in the high word. A width past 0xFFFF
// reads as 0xFFFF: wider than anything, never narrow.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
// The same in 32-bit units.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *out);
// How many bytes of text fit in maxExtent (ending between clusters: never
// inside a character, nor between a character and its marks, nor inside a
// conjunct), and, when prefixWidths is not null, the width of each fitting
// prefix: entry i is the width of the bytes before i+1 (bytes inside a
// cluster repeat the cluster's end). out gets the extent of the part that
// fits. Work grows
// with the fitting part, not with count. With fit null, maxExtent is ignored
// and the whole text is measured.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int *fit,
                          int *prefixWidths, SIZE *out);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// Tabs expand to the given stops, or with none to every eight average
// character widths from tabOrigin. Returns the extent as GetTextExtent does.
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int *tabStops,
                   int tabOrigin);
// The extent of text as TabbedTextOut draws it at the tab origin (x equal to
// tabOrigin, as a piece drawn from its own start): tabs expanded to the same
// stops. Width low word, height high word, as GetTextExtent; 0 on failure.
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int *tabStops);
// Both return the earlier colour, CLR_INVALID on failure.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
// Alignment of drawn text. TA_RIGHT: x is the right end of what is drawn
// (tab stops then count from the text's own start). TA_RTLREADING: a run
// outside the named paragraph reads right to left. Other bits are refused.
// Both return the earlier alignment, GDI_ERROR on failure.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_RTLREADING = 256;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
// Names the source line that the pieces measured and drawn next come from:
// the line at `line`, up to its first NUL within count bytes. Their
// direction is found on the whole line, and its first strong character sets
// the line's reading order, which is returned (TA_RTLREADING or TA_LEFT;
// GDI_ERROR on failure). The count bytes must stay in place and unchanged
// until another line (or none) is named; a run is read as part of the line
// when it lies inside it. Work grows with the pieces measured, not with the
// line: its end is looked for only as far as they reach. A null line (count
// 0) names none: each run then reads as its own first strong character does.
UINT SetTextParagraph(HDC hdc, LPCSTR line, int count);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Filling and shapes. PatBlt knows PATCOPY (the selected brush), BLACKNESS
// and WHITENESS. Rectangle fills with the brush and draws the pen's border
// inside the rectangle; right and bottom are excluded, as in every fill.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// Fonts of the device. The callback gets a LOGFONT and TEXTMETRIC in the
// context's logical units and the type bits; 0 from it stops the listing.
// Without a list of the driver's own: fontconfig's scalable families that a
// PDF can embed, alphabetically, at 12 points (lfHeight the cell height,
// lfWidth the average width), type DEVICE_FONTTYPE on a printer (0 on a
// surface); one per family for a null face, every style for a face.
// Returns what the callback returned last (1 when it was never called).
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPVOID data);

// Printing escapes, on printer contexts: SETABORTPROC (inData is the
// ABORTPROC; 1), STARTDOC (inCount bytes of inData name the document; > 0
// on success), NEWFRAME (ends the page; the abort procedure is asked while
// it ends; below 1 the job is cancelled, and later NEWFRAMEs fail), ENDDOC.
// An escape of a context is refused while another of the same context runs
// (from its abort procedure). Others return 0. ENDDOC gives > 0 when the
// document reached its destination, else the SP_* code of the failure (for
// a job that a page end cancelled, the code that cancelled it).
int Escape(HDC hdc, int escape, int inCount, LPCSTR inData, LPVOID outData);

// What the last ENDDOC of a printer context delivered: its pages, and where
// it went (the file written, or the queue and job) in at most size bytes
// with the NUL. FALSE, with 0 pages and an empty text, when that document
// delivered nothing (it had no pages, or failed) or the driver cannot say.
BOOL GetDocumentDelivery(HDC hdc, int *pages, LPSTR where, int size);

} // namespace win
