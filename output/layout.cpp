// The page layout engine: one run of it, the scan that steps down the
// columns and pages, and its entry points. Fitting a line (line_fit.cpp),
// the order of a right-to-left line (line_order.cpp), the page header
// (page_header.cpp), form feeds (form_feed.cpp) and styled text
// (styled_piece.cpp) have files of their own. The preview and the printout
// run the same rules.
#include "output/layout_internal.h"

namespace {

constexpr int POINTS_PER_INCH = 72;
// Margins are thousandths of an inch.
constexpr int MARGIN_UNITS_PER_INCH = 1000;
// Pieces a print run's page count measures between two calls of the abort
// procedure, which keeps the window alive while a long text is counted.
constexpr DWORD COUNT_SLICE = 4096;
// The header of a run that is given none: no name, no count yet.
constexpr LAYOUTHEADER NO_NAME_HEADER = {.name = "", .pageCount = 0, .pixel = 1, .named = 0};

std::int16_t PointsToPixels(int points, int logPixels) {
  return ClampToShort(static_cast<long long>(points) * logPixels / POINTS_PER_INCH);
}

int MarginToPixels(int margin, int logPixels) {
  return ClampToInt(static_cast<long long>(margin) * logPixels / MARGIN_UNITS_PER_INCH);
}

// A hand-edited profile may hold any count; less than one column is one.
int ColumnCount() {
  return appstate.nColumns < 1 ? 1 : appstate.nColumns;
}

void CopyFaceName(char *out, const char *face) {
  int i = 0;
  for (; i < LF_FACESIZE - 1 && face[i] != '\0'; ++i)
    out[i] = face[i];
  out[i] = '\0';
}

// A preview's fonts take the average widths they have on the printer, so
// that its lines break where the printer's do.
BOOL SelectRunFont(LAYOUTRUN *run, const PAGEMETRICS *page) {
  const FONTRECORD *record = CurrentFontRecord();
  if (record == nullptr)
    return FALSE;
  LOGFONT lf;
  RealizeFontRecord(record, page, &lf);
  run->styles->base = lf;
  if (run->widthsFrom != 0 && !TakePrinterWidth(run->widthsFrom, &lf))
    return FALSE;
  run->font = CreateFontIndirect(&lf);
  if (!run->font)
    return FALSE;
  run->earlierFont = SelectObject(run->target, run->font);
  if (!run->earlierFont) {
    DeleteObject(run->font);
    return FALSE;
  }
  TEXTMETRIC tm;
  if (!GetTextMetrics(run->target, &tm)) {
    SelectObject(run->target, run->earlierFont);
    DeleteObject(run->font);
    return FALSE;
  }
  run->lineHeight = static_cast<long long>(tm.tmHeight) + tm.tmExternalLeading;
  // The stops TabbedTextOut gives the run's font.
  run->styles->tabStep = tm.tmAveCharWidth > 0 ? 8 * tm.tmAveCharWidth : 1;
  return TRUE;
}

void ReleaseRunFont(LAYOUTRUN *run) {
  SelectObject(run->target, run->earlierFont);
  DeleteObject(run->font);
}

// A hand-edited profile may hold any spacing; less than one line is one.
int LineSpacing() {
  return appstate.nSpacing < 1 ? 1 : appstate.nSpacing;
}

void SetRunGeometry(LAYOUTRUN *run, const PAGEMETRICS *page) {
  int leftPx = MarginToPixels(appstate.nLeft, page->logPixelsX);
  int rightPx = MarginToPixels(appstate.nRight, page->logPixelsX);
  run->leftPx = leftPx;
  run->rightPx = rightPx;
  run->topPx = MarginToPixels(appstate.nTop, page->logPixelsY);
  run->bottomPx = MarginToPixels(appstate.nBottom, page->logPixelsY);
  // The header takes its own line and one more for the rule under it.
  run->bodyTop = run->header != nullptr ? ClampToInt(run->topPx + 2 * run->lineHeight) : run->topPx;
  run->vertRes = page->vertRes;
  run->horzRes = page->horzRes;
  run->logPixelsY = page->logPixelsY;
  run->colWidth = page->horzRes / ColumnCount();
  run->available = ClampToInt(static_cast<long long>(run->colWidth) - leftPx - rightPx);
}

// A count only measures; the preview draws its page, and a print run the
// pages selected.
bool Drawing(const LAYOUTRUN *run, const SCANPOS *scan) {
  if (run->pass == PASS_COUNT)
    return false;
  return run->pass != PASS_PRINT || PageSelected(run->pages, scan->nPage);
}

void PromptNextSheet() {
  MessageBeep(MB_ICONHAND);
  MessageBox(0, "Insert next page.", "Printer Message", MB_ICONHAND);
}

// Ends a full page of a print run, and asks for the next sheet when a page
// is still to be printed; FALSE when the job cannot go on.
BOOL EndFullPage(LAYOUTRUN *run, BOOL another) {
  // The realised font is not kept selected across the page end.
  SelectObject(run->target, run->earlierFont);
  if (Escape(run->target, NEWFRAME, 0, nullptr, nullptr) < 1)
    return FALSE;
  HGDIOBJ earlier = SelectObject(run->target, run->font);
  if (earlier)
    run->earlierFont = earlier;
  if (!appstate.bFanfold && another)
    PromptNextSheet();
  return TRUE;
}

// A page gets its header before anything else is drawn on it.
void BeginPage(const LAYOUTRUN *run, SCANPOS *scan) {
  if (scan->bHeaderDrawn)
    return;
  scan->bHeaderDrawn = TRUE;
  if (Drawing(run, scan) && run->header != nullptr)
    DrawHeader(run, scan->nPage);
}

// Steps down by the spacing; TRUE when that filled the last column of the page.
BOOL AdvanceLine(const LAYOUTRUN *run, CURSOR *cursor) {
  cursor->y += run->lineHeight * LineSpacing();
  cursor->fed = FALSE;
  if (run->vertRes - run->lineHeight - run->bottomPx >= cursor->y)
    return FALSE;
  return EndColumn(run, cursor);
}

// A full page waits for more text before it is ended; a preview stops at it.
BOOL PageFilled(const LAYOUTRUN *run, SCANPOS *scan) {
  // The page the preview shows has its header even when form feeds left it
  // blank; a print run gives such a page its header once more text comes.
  if (run->pass == PASS_PREVIEW && scan->nPending == 0)
    BeginPage(run, scan);
  scan->nPending += 1;
  return run->pass == PASS_PREVIEW;
}

// Ends the full pages that wait for more text; a page that got nothing but
// empty lines still gets its header. FALSE when the job cannot go on.
BOOL EndPendingPages(LAYOUTRUN *run, SCANPOS *scan) {
  while (scan->nPending > 0) {
    if (Drawing(run, scan)) {
      BeginPage(run, scan);
      if (!EndFullPage(run, !PastSelection(run->pages, scan->nPage + 1)))
        return FALSE;
    }
    scan->nPending -= 1;
    scan->nPage += 1;
    scan->bHeaderDrawn = FALSE;
    if (run->pass == PASS_PRINT && Drawing(run, scan))
      appstate.nPrintPage = scan->nPage;
  }
  return TRUE;
}

// The scan as it stands at pos with the cursor: for the page-start index,
// and for the caller where the scan stops.
SCANPOS ScanAt(const LAYOUTRUN *run, const SCANPOS *scan, DWORD pos, const CURSOR *cursor) {
  SCANPOS at = *scan;
  at.dwPos = pos;
  at.y = cursor->y;
  at.nCol = cursor->col;
  at.nColOffset = cursor->colOffset;
  at.bColumnFed = cursor->fed;
  KeepStyle(run, &at);
  return at;
}

// What follows a piece, or a form feed on a line of its own, once the
// cursor has moved past it to pos: a page it filled waits for more text, a
// source line that begins at pos is counted, and a new page's start is
// kept. TRUE when the scan stops there, at a preview's full page.
bool EndPiece(LAYOUTRUN *run, SCANPOS *scan, const CURSOR *cursor, DWORD pos, BOOL full) {
  bool stop = full && PageFilled(run, scan);
  NoteLineStart(run, scan, pos);
  if (full) {
    SCANPOS at = ScanAt(run, scan, pos, cursor);
    NotePageStart(run, &at);
  }
  return stop;
}

// Goes on with the scan for at most budget pieces (0: to the end). A full
// page is ended only once more text comes, so that the last line filling a
// page leaves no blank page behind it, nor do empty lines after it (a line
// number is more text).
void ScanText(LAYOUTRUN *run, SCANPOS *scan, DWORD budget) {
  if (scan->nPage == 0) {
    *scan = {.dwPos = 0,
             .y = run->bodyTop,
             .nCol = 1,
             .nColOffset = 0,
             .nPage = 1,
             .nPending = 0,
             .bHeaderDrawn = FALSE,
             .bDone = FALSE,
             .dwLineStart = 0,
             .nLine = 1,
             .bColumnFed = FALSE,
             .Style = PLAIN_STYLE};
    NotePageStart(run, scan);
  } else {
    ResumeSourceLine(run, scan);
  }
  CURSOR cursor = {
      .y = scan->y, .col = scan->nCol, .colOffset = scan->nColOffset, .fed = scan->bColumnFed};
  ResumeStyle(run, scan);
  DWORD end = run->size - 1;
  DWORD pos = scan->dwPos;
  LINESCAN line = {.clear = pos, .end = 0, .found = false};
  bool done = false;
  for (DWORD pieces = 0; !done; ++pieces) {
    if (pos >= end) {
      done = true;
      break;
    }
    if (budget != 0 && pieces == budget)
      break;
    if (line.found && pos > line.end)
      line = {.clear = pos, .end = 0, .found = false};
    // An empty line takes a line advance, as a line of one space does.
    bool empty = LineBytes(run, &line, pos, 1) == 0;
    if (empty && AtFormFeed(run, pos)) {
      BOOL full = FeedForm(run, &cursor, &pos, FALSE);
      done = EndPiece(run, scan, &cursor, pos, full);
      continue;
    }
    bool shown = !empty || LineNumberShown(run, scan, pos);
    if (shown && !EndPendingPages(run, scan)) {
      done = true;
      break;
    }
    if (!empty)
      NameSourceLine(run, pos);
    PIECE piece = empty ? PIECE{.len = 0, .skip = 1} : FitPiece(run, &line, pos);
    if (run->pass == PASS_PRINT && appstate.bStopped) {
      done = true;
      break;
    }
    if (scan->nPending == 0) {
      BeginPage(run, scan);
      if (Drawing(run, scan)) {
        DrawLineNumber(run, scan, &cursor, pos);
        DrawPiece(run, &cursor, run->text + pos, piece.len);
      }
    }
    pos += piece.len;
    BOOL fed = AtFormFeed(run, pos);
    BOOL full =
        fed ? FeedForm(run, &cursor, &pos, PieceShows(run, piece)) : AdvanceLine(run, &cursor);
    if (!fed)
      pos += piece.skip;
    done = EndPiece(run, scan, &cursor, pos, full);
  }
  *scan = ScanAt(run, scan, pos, &cursor);
  scan->bDone = done;
}

// The job's abort procedure, called between slices of the page count as a
// driver calls it between bands: it keeps messages flowing and says whether
// the job goes on.
BOOL KeepPrinting(const LAYOUTRUN *run) {
  if (appstate.lpfnAbortFunc == nullptr)
    return TRUE;
  return appstate.lpfnAbortFunc(run->target, 0);
}

// Counts the copy's pages before it prints, for the header and the status
// box; FALSE when the job was stopped meanwhile.
BOOL CountCopyPages(const LAYOUTRUN *run, int *pages) {
  LAYOUTRUN counting = *run;
  counting.pass = PASS_COUNT;
  SCANPOS count = {};
  for (;;) {
    ScanText(&counting, &count, COUNT_SLICE);
    if (count.bDone)
      break;
    if (!KeepPrinting(run) || appstate.bStopped)
      return FALSE;
  }
  *pages = count.nPage;
  return TRUE;
}

// Realises the font and locks the text; the run owns both until FinishRun.
LAYOUTRESULT StartRun(LAYOUTRUN *run, const PAGEMETRICS *page, HGLOBAL text) {
  if (!SelectRunFont(run, page))
    return LAYOUT_NOFONT;
  run->size = GlobalSize(text);
  run->text = static_cast<const char *>(GlobalLock(text));
  if (run->text == nullptr || run->size <= 1) {
    if (run->text != nullptr)
      GlobalUnlock(text);
    ReleaseRunFont(run);
    return LAYOUT_NOTEXT;
  }
  SetRunGeometry(run, page);
  BeginLineNumbers(run, text);
  BeginLineOrder(run);
  return LAYOUT_DONE;
}

// A print run ejects its last page however the scan ended, unless that
// page is one it does not print, before the font is released.
void FinishRun(LAYOUTRUN *run, HGLOBAL text, BOOL eject) {
  EndLineOrder(run);
  GlobalUnlock(text);
  if (run->pass == PASS_PRINT && eject)
    Escape(run->target, NEWFRAME, 0, nullptr, nullptr);
  ReleaseStyleFonts(run);
  ReleaseRunFont(run);
}

// The count is for the header, the status box and pages past the end of a
// selection: with none of them to serve, a copy is not measured twice. The
// pages before, between and after the selected ones are only measured, a
// slice at a time with the abort procedure between, so the window stays
// alive; after the last selected page the run stops. TRUE when the last
// page the scan reached is to be ejected.
BOOL RunPrint(LAYOUTRUN *run, LAYOUTHEADER *header, PAGESELECTION *pages) {
  appstate.nPrintPage = 1;
  appstate.nPrintPages = 0;
  *pages = appstate.PrintPages;
  run->pages = pages;
  if (run->header != nullptr || !appstate.bNoStatus || appstate.bPagesToLast) {
    int count = 0;
    if (!CountCopyPages(run, &count))
      return TRUE;
    appstate.nPrintPages = count;
    header->pageCount = count;
    if (appstate.bPagesToLast)
      ClampSelectionToPages(&appstate.PrintPages, count, pages);
  }
  SCANPOS scan = {};
  for (;;) {
    ScanText(run, &scan, COUNT_SLICE);
    if (scan.bDone || PastSelection(pages, scan.nPage))
      break;
    if (!PageSelected(pages, scan.nPage) && (!KeepPrinting(run) || appstate.bStopped))
      break;
  }
  if (scan.nPage > 0 && !PageSelected(pages, scan.nPage))
    return FALSE;
  return TRUE;
}

// Lays out one run from start (null: the text's start).
LAYOUTRESULT Layout(HDC target, const PAGEMETRICS *page, HGLOBAL text, LAYOUTPASS pass,
                    HDC widthsFrom, const LAYOUTHEADER *header, const SCANPOS *start) {
  // A print run fills in the count it makes.
  LAYOUTHEADER shown = header != nullptr ? *header : NO_NAME_HEADER;
  STYLEWORK styles = {};
  LAYOUTRUN run = {};
  run.target = target;
  run.pass = pass;
  run.header = appstate.bHeader ? &shown : nullptr;
  run.widthsFrom = pass == PASS_PREVIEW ? widthsFrom : 0;
  run.styles = &styles;
  LAYOUTRESULT result = StartRun(&run, page, text);
  if (result != LAYOUT_DONE)
    return result;
  BOOL eject = TRUE;
  PAGESELECTION pages;
  if (pass == PASS_PRINT) {
    eject = RunPrint(&run, &shown, &pages);
  } else {
    SCANPOS scan = start != nullptr ? *start : SCANPOS{};
    ScanText(&run, &scan, 0);
  }
  FinishRun(&run, text, eject);
  return LAYOUT_DONE;
}

} // namespace

BOOL EndColumn(const LAYOUTRUN *run, CURSOR *cursor) {
  cursor->y = run->bodyTop;
  if (cursor->col >= ColumnCount()) {
    cursor->col = 1;
    cursor->colOffset = 0;
    return TRUE;
  }
  cursor->col += 1;
  cursor->colOffset += run->colWidth;
  return FALSE;
}

void ReadPageMetrics(HDC printer, PAGEMETRICS *page) {
  page->vertRes = GetDeviceCaps(printer, VERTRES);
  page->horzRes = GetDeviceCaps(printer, HORZRES);
  page->logPixelsY = GetDeviceCaps(printer, LOGPIXELSY);
  page->logPixelsX = GetDeviceCaps(printer, LOGPIXELSX);
}

void RealizeFontRecord(const FONTRECORD *record, const PAGEMETRICS *page, LOGFONT *out) {
  *out = *record;
  out->lfHeight = PointsToPixels(record->lfHeight, page->logPixelsY);
  out->lfWidth = record->lfWidth ? PointsToPixels(record->lfWidth, page->logPixelsX) : 0;
  CopyFaceName(out->lfFaceName, record->lfFaceName);
}

LAYOUTRESULT LayoutText(HDC target, const PAGEMETRICS *page, HGLOBAL text, LAYOUTPASS pass,
                        HDC widthsFrom, const LAYOUTHEADER *header) {
  return Layout(target, page, text, pass, widthsFrom, header, nullptr);
}

LAYOUTRESULT LayoutPreviewPage(HDC target, const PAGEMETRICS *page, HGLOBAL text, HDC widthsFrom,
                               const LAYOUTHEADER *header, const SCANPOS *start) {
  return Layout(target, page, text, PASS_PREVIEW, widthsFrom, header, start);
}

LAYOUTRESULT CountPages(HDC target, const PAGEMETRICS *page, HGLOBAL text, SCANPOS *count,
                        DWORD pieces, PAGEINDEX *index) {
  LAYOUTHEADER none = NO_NAME_HEADER;
  STYLEWORK styles = {};
  LAYOUTRUN run = {};
  run.target = target;
  run.pass = PASS_COUNT;
  run.header = appstate.bHeader ? &none : nullptr;
  run.index = index;
  run.styles = &styles;
  LAYOUTRESULT result = StartRun(&run, page, text);
  if (result != LAYOUT_DONE)
    return result;
  ScanText(&run, count, pieces);
  FinishRun(&run, text, FALSE);
  return LAYOUT_DONE;
}
