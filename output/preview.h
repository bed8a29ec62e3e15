// The page preview in the main window.
#pragma once

#include "app/appstate.h"
#include "output/layout.h"

LRESULT OnPaint(HWND hwnd);
LRESULT OnSize(HWND hwnd);
void PaintPreview(HDC paint, const RECT *client, HDC printer, HGLOBAL text);

// The preview's page count, found at idle time with the start of each page
// it passes: TRUE while some of it is left to do, and one short slice of
// it, after which the preview is redrawn if what it shows has changed.
BOOL PreviewCountPending();
void CountPreviewPages(HWND hwnd);

// The preview's count for the current text, settings, font and printer:
// starts it afresh when any of them has changed since it began, and goes on
// from the last page when capture has appended text.
void SyncPreviewCount(const PAGEMETRICS *page);
// Counts a few slices in the paint while the page to show is not yet
// reached (the count started over after a change of layout).
void CountTowardsShownPage(HDC printer, const PAGEMETRICS *page);
// A text other than the one counted shows its first page; TRUE when the
// text was new.
BOOL NotePreviewText();
// Frees what the preview keeps, when the window goes.
void FreePreviewState();

// The page shown (preview_pages.cpp): Page Down, Page Up, Home and End, and
// the wheel, which turns a page a notch. They do nothing while a job prints.
LRESULT CmdNextPage(HWND hwnd);
LRESULT CmdPrevPage(HWND hwnd);
LRESULT CmdFirstPage(HWND hwnd);
LRESULT CmdLastPage(HWND hwnd);
LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam);
// The page moved to becomes the page shown once the count has reached it;
// past the end of a finished count it is the last page.
void SettlePreviewPage();
// TRUE when the count has reached the page shown, so it can be laid out.
BOOL PreviewPageReached();
// Redraws the preview when what it shows would change.
void RedrawPreviewIfChanged(HWND hwnd);

// What a paint lays out: the page and, past the first, where it starts;
// what its header or label names, and the count shown (0: not known).
struct PREVIEWPAGE {
  int nPage;
  SCANPOS Start;
  int nNamed;
  int nPages;
  BOOL bLabel;
};
void ChoosePreviewPage(PREVIEWPAGE *shown);
// Records what a paint has shown, and draws the "Page N of M" label over
// the page's bottom margin, in the desktop's UI font, in device units.
void FinishPreviewPaint(HDC paint, const RECT *client, const PREVIEWPAGE *shown);
