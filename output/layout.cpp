// The page layout engine: breaks the text into pieces that fit the column,
// steps down the columns and pages, and draws each piece with TabbedTextOut.
// The preview and the printout run the same rules.
#include "output/layout.h"

#include <climits>
#include <cstring>

namespace {

constexpr int POINTS_PER_INCH = 72;
// Margins are thousandths of an inch.
constexpr int MARGIN_UNITS_PER_INCH = 1000;
// Bytes of a line measured at first when fitting a piece.
constexpr DWORD FIRST_MEASURE = 256;
// Pieces a print run's page count measures between two calls of the abort
// procedure, which keeps the window alive while a long text is counted.
constexpr DWORD COUNT_SLICE = 4096;
// The rule under the header: half a point thick.
constexpr int RULE_PER_INCH = 144;
constexpr char ELLIPSIS[] = "\xE2\x80\xA6";
constexpr char CLIPBOARD_NAME[] = "Clipboard";

// The reading order of the source line being laid out. A right-to-left line
// is set flush right in its column; where it breaks stays as it is.
struct LINEORDER {
  BOOL rightToLeft;
  UINT earlierAlign;
};

// One run of the engine: what it reads once, and what it owns.
struct LAYOUTRUN {
  HDC target;
  LAYOUTMODE mode;
  bool drawing; // false while pages are only counted
  HFONT font;
  HGDIOBJ earlierFont;
  long long lineHeight;
  long long vertRes;
  int leftPx;
  int rightPx;
  int topPx;
  int bodyTop; // where each column's first line goes: below the header, if any
  int bottomPx;
  int horzRes;
  int logPixelsY;
  int colWidth;
  int available; // width of a line inside a column; may be negative
  const char *text;
  DWORD size;                 // bytes in the block, its terminating NUL included
  const LAYOUTHEADER *header; // null when no header is drawn
  LINEORDER order;
};

// Where the next piece goes.
struct CURSOR {
  long long y;
  int col;
  int colOffset;
};

// A piece of a line: len bytes drawn, then skip bytes passed over (the space
// of a cut, or the NUL that ends the line).
struct PIECE {
  DWORD len;
  DWORD skip;
};

int ClampToInt(long long value) {
  if (value < INT_MIN)
    return INT_MIN;
  if (value > INT_MAX)
    return INT_MAX;
  return static_cast<int>(value);
}

std::int16_t ClampToShort(long long value) {
  if (value < INT16_MIN)
    return INT16_MIN;
  if (value > INT16_MAX)
    return INT16_MAX;
  return static_cast<std::int16_t>(value);
}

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

BOOL SelectRunFont(LAYOUTRUN *run, const PAGEMETRICS *page, int widthOverride) {
  const FONTRECORD *record = CurrentFontRecord();
  if (record == nullptr)
    return FALSE;
  LOGFONT lf;
  RealizeFontRecord(record, page, &lf);
  if (run->mode == LAYOUT_PREVIEW)
    lf.lfWidth = ClampToShort(widthOverride);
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

// What is known of the line being laid out: no NUL lies before clear and,
// once found, end is where its NUL is (or the block's end, for a block that
// came without its terminator).
struct LINESCAN {
  DWORD clear;
  DWORD end;
  bool found;
};

// Bytes of the line from pos, but no more than want. The search for the NUL
// goes only as far as a piece needs, so a long line costs what its pieces do.
DWORD LineBytes(const LAYOUTRUN *run, LINESCAN *line, DWORD pos, DWORD want) {
  if (!line->found) {
    DWORD target = run->size - pos <= want ? run->size : pos + want;
    DWORD from = line->clear > pos ? line->clear : pos;
    const void *nul = from < target ? std::memchr(run->text + from, '\0', target - from) : nullptr;
    if (nul != nullptr) {
      line->found = true;
      line->end = static_cast<DWORD>(static_cast<const char *>(nul) - run->text);
    } else if (target == run->size) {
      line->found = true;
      line->end = run->size;
    } else {
      line->clear = target;
    }
  }
  if (line->found && line->end - pos < want)
    return line->end - pos;
  return want;
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Bytes in the character at s: a well-formed UTF-8 sequence, else one byte
// (shown as a Windows-1252 character).
DWORD CharLength(const char *s, DWORD count) {
  const auto *b = reinterpret_cast<const unsigned char *>(s);
  DWORD n = 1;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b[0] >= 0xC2 && b[0] <= 0xDF) {
    n = 2;
  } else if (b[0] >= 0xE0 && b[0] <= 0xEF) {
    n = 3;
    if (b[0] == 0xE0)
      low = 0xA0;
    if (b[0] == 0xED)
      high = 0x9F;
  } else if (b[0] >= 0xF0 && b[0] <= 0xF4) {
    n = 4;
    if (b[0] == 0xF0)
      low = 0x90;
    if (b[0] == 0xF4)
      high = 0x8F;
  }
  if (n == 1 || n > count || b[1] < low || b[1] > high)
    return 1;
  for (DWORD i = 2; i < n; ++i) {
    if (!IsContinuation(b[i]))
      return 1;
  }
  return n;
}

// Bytes of a run without tabs that fit in room.
DWORD FitRun(const LAYOUTRUN *run, const char *text, DWORD count, int room) {
  if (count == 0 || room < 0)
    return 0;
  int fit = 0;
  SIZE extent;
  if (!GetTextExtentExPoint(run->target, text, static_cast<int>(count), room, &fit, nullptr,
                            &extent))
    return 0;
  return fit > 0 ? static_cast<DWORD>(fit) : 0;
}

// Bytes of text that fit the available width (none when there is no width),
// with each tab expanded to the stop at which TabbedTextOut will put it when
// the piece is drawn from its own start.
DWORD FitBytes(const LAYOUTRUN *run, const char *text, DWORD count) {
  if (run->available < 0)
    return 0;
  DWORD from = 0;
  int x = 0;
  for (;;) {
    const void *tab = std::memchr(text + from, '\t', count - from);
    DWORD tabAt = tab ? static_cast<DWORD>(static_cast<const char *>(tab) - text) : count;
    DWORD fit = FitRun(run, text + from, tabAt - from, run->available - x);
    if (fit < tabAt - from || tab == nullptr)
      return from + fit;
    // The text up to the next run ends at this tab's stop.
    DWORD extent = GetTabbedTextExtent(run->target, text, static_cast<int>(tabAt + 1), 0, nullptr);
    int stop = LOWORD(extent);
    if (extent == 0 || stop == 0xFFFF || stop > run->available)
      return tabAt;
    x = stop;
    from = tabAt + 1;
  }
}

bool IsBreak(char c) {
  return c == ' ' || c == '\t';
}

// The cut-back rule: the longest prefix that fits and ends just before a
// space or a tab (or is the whole line). With no such prefix, the piece
// breaks after the last character that fits and takes at least one
// character; nothing is skipped then, as no space was cut.
PIECE CutPiece(const LAYOUTRUN *run, const char *text, DWORD fit, DWORD count, bool whole) {
  if (fit >= count)
    return {count, whole ? 1u : 0u};
  if (run->available >= 0) {
    for (DWORD i = fit + 1; i-- > 0;) {
      if (IsBreak(text[i]))
        return {i, 1};
    }
  }
  DWORD len = fit > 0 ? fit : CharLength(text, count);
  return {len, whole && len == count ? 1u : 0u};
}

// Measures as much of the line as the piece may need, doubling as long as
// all of it fits: the work grows with the piece, not with the line.
PIECE FitPiece(const LAYOUTRUN *run, LINESCAN *line, DWORD pos) {
  const char *text = run->text + pos;
  for (DWORD want = FIRST_MEASURE;; want = want > INT_MAX / 2 ? INT_MAX : want * 2) {
    DWORD count = LineBytes(run, line, pos, want);
    bool whole = line->found && pos + count == line->end;
    // A part measured ends on a character boundary.
    while (!whole && count > 1 && IsContinuation(text[count]))
      --count;
    DWORD fit = FitBytes(run, text, count);
    if (fit < count || whole || want == INT_MAX)
      return CutPiece(run, text, fit, count, whole);
  }
}

void PromptNextSheet() {
  MessageBeep(MB_ICONHAND);
  MessageBox(0, "Insert next page.", "Printer Message", MB_ICONHAND);
}

// Ends a full page of a print run; FALSE when the job cannot go on.
BOOL EndFullPage(LAYOUTRUN *run) {
  // The realised font is not kept selected across the page end.
  SelectObject(run->target, run->earlierFont);
  if (Escape(run->target, NEWFRAME, 0, nullptr, nullptr) < 1)
    return FALSE;
  HGDIOBJ earlier = SelectObject(run->target, run->font);
  if (earlier)
    run->earlierFont = earlier;
  if (!appstate.bFanfold)
    PromptNextSheet();
  return TRUE;
}

int TextWidth(const LAYOUTRUN *run, const char *text, int count) {
  SIZE size = {};
  if (count <= 0 || !GetTextExtentPoint(run->target, text, count, &size))
    return 0;
  return size.cx;
}

// Draws text at x, or as much of it as fits in room followed by an
// ellipsis; nothing when not even the ellipsis fits.
void DrawShortened(const LAYOUTRUN *run, int x, int y, const char *text, int room) {
  int count = lstrlen(text);
  if (TextWidth(run, text, count) <= room) {
    TextOut(run->target, x, y, text, count);
    return;
  }
  int ellipsis = TextWidth(run, ELLIPSIS, lstrlen(ELLIPSIS));
  if (ellipsis > room)
    return;
  char shortened[FILENAME_BYTES + sizeof ELLIPSIS];
  int fit = static_cast<int>(FitRun(run, text, static_cast<DWORD>(count), room - ellipsis));
  if (fit > FILENAME_BYTES)
    fit = FILENAME_BYTES;
  std::memcpy(shortened, text, static_cast<std::size_t>(fit));
  std::memcpy(shortened + fit, ELLIPSIS, sizeof ELLIPSIS);
  TextOut(run->target, x, y, shortened, lstrlen(shortened));
}

// A thin black rule, never thinner than one pixel of the target.
void DrawRule(const LAYOUTRUN *run, int left, int y, int width) {
  int thickness = run->logPixelsY / RULE_PER_INCH;
  if (thickness < run->header->pixel)
    thickness = run->header->pixel;
  if (thickness < 1)
    thickness = 1;
  HGDIOBJ earlier = SelectObject(run->target, GetStockObject(BLACK_BRUSH));
  PatBlt(run->target, left, y - thickness / 2, width, thickness, PATCOPY);
  if (earlier)
    SelectObject(run->target, earlier);
}

// The header across the page, inside the margins: the name at the left,
// "Page N of M" at the right, and a rule under them. A name too long is
// shortened so that a gap of two average characters stays before the number.
void DrawHeader(const LAYOUTRUN *run, int page) {
  const LAYOUTHEADER *header = run->header;
  char number[PAGEOF_BYTES];
  FormatPageOf(number, page, header->pageCount);
  int left = run->leftPx;
  int width = ClampToInt(static_cast<long long>(run->horzRes) - run->leftPx - run->rightPx);
  int y = run->topPx;
  if (width <= 0)
    return;
  int numberWidth = TextWidth(run, number, lstrlen(number));
  if (numberWidth > width) {
    DrawShortened(run, left, y, number, width);
  } else {
    TextOut(run->target, left + width - numberWidth, y, number, lstrlen(number));
    TEXTMETRIC tm;
    int gap = GetTextMetrics(run->target, &tm) ? 2 * tm.tmAveCharWidth : 0;
    int room = width - numberWidth - gap;
    if (room > 0 && header->name != nullptr)
      DrawShortened(run, left, y, header->name, room);
  }
  DrawRule(run, left, ClampToInt(run->topPx + run->lineHeight + run->lineHeight / 2), width);
}

// A page gets its header before anything else is drawn on it.
void BeginPage(const LAYOUTRUN *run, PAGECOUNT *scan) {
  if (scan->bHeaderDrawn)
    return;
  scan->bHeaderDrawn = TRUE;
  if (run->drawing && run->header != nullptr)
    DrawHeader(run, scan->nPage);
}

void BeginLineOrder(LAYOUTRUN *run) {
  run->order.rightToLeft = FALSE;
  run->order.earlierAlign = GetTextAlign(run->target);
}

// Tells the target which source line the pieces come from when a line
// starts at pos, and learns how that line reads. The layer finds the line's
// end itself, as far as the pieces reach.
void NameSourceLine(LAYOUTRUN *run, DWORD pos) {
  if (pos > 0 && run->text[pos - 1] != '\0')
    return;
  DWORD left = run->size - pos;
  UINT order = SetTextParagraph(run->target, run->text + pos,
                                left > INT_MAX ? INT_MAX : static_cast<int>(left));
  run->order.rightToLeft = order == TA_RTLREADING;
}

void EndLineOrder(LAYOUTRUN *run) {
  SetTextParagraph(run->target, nullptr, 0);
}

// A piece of a right-to-left line is aligned by its right end, and only it:
// anything else drawn on the page (the header) keeps the target's own
// alignment.
void DrawAligned(const LAYOUTRUN *run, int x, int y, const char *piece, int count) {
  BOOL right = run->order.rightToLeft && run->order.earlierAlign != GDI_ERROR;
  if (right)
    SetTextAlign(run->target, TA_RIGHT | TA_RTLREADING);
  TabbedTextOut(run->target, x, y, piece, count, 0, nullptr, x);
  if (right)
    SetTextAlign(run->target, run->order.earlierAlign);
}

// Where a piece is drawn: from the column's left margin, or, for a
// right-to-left line, ending at its right margin.
int PieceX(const LAYOUTRUN *run, const CURSOR *cursor) {
  long long x = static_cast<long long>(run->leftPx) + cursor->colOffset;
  if (run->order.rightToLeft && run->order.earlierAlign != GDI_ERROR && run->available > 0)
    x += run->available;
  return ClampToInt(x);
}

void DrawPiece(const LAYOUTRUN *run, const CURSOR *cursor, const char *piece, DWORD len) {
  if (len == 0)
    return;
  int x = PieceX(run, cursor);
  int count = len > INT_MAX ? INT_MAX : static_cast<int>(len);
  DrawAligned(run, x, ClampToInt(cursor->y), piece, count);
}

// Steps down by the spacing; TRUE when that filled the last column of the page.
BOOL AdvanceLine(const LAYOUTRUN *run, CURSOR *cursor) {
  cursor->y += run->lineHeight * LineSpacing();
  if (run->vertRes - run->lineHeight - run->bottomPx >= cursor->y)
    return FALSE;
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

// Ends the full pages that wait for more text; a page that got nothing but
// empty lines still gets its header. FALSE when the job cannot go on.
BOOL EndPendingPages(LAYOUTRUN *run, PAGECOUNT *scan) {
  while (scan->nPending > 0) {
    if (run->drawing) {
      BeginPage(run, scan);
      if (!EndFullPage(run))
        return FALSE;
    }
    scan->nPending -= 1;
    scan->nPage += 1;
    scan->bHeaderDrawn = FALSE;
    if (run->drawing)
      appstate.nPrintPage = scan->nPage;
  }
  return TRUE;
}

// Goes on with the scan for at most budget pieces (0: to the end). A full
// page is ended only once more text comes, so that the last line filling a
// page leaves no blank page behind it, nor do empty lines after it.
void ScanText(LAYOUTRUN *run, PAGECOUNT *scan, DWORD budget) {
  if (scan->nPage == 0)
    *scan = {0, run->bodyTop, 1, 0, 1, 0, FALSE, FALSE};
  CURSOR cursor = {scan->y, scan->nCol, scan->nColOffset};
  DWORD end = run->size - 1;
  DWORD pos = scan->dwPos;
  LINESCAN line = {pos, 0, false};
  bool done = false;
  for (DWORD pieces = 0; !done; ++pieces) {
    if (pos >= end) {
      done = true;
      break;
    }
    if (budget != 0 && pieces == budget)
      break;
    if (line.found && pos > line.end)
      line = {pos, 0, false};
    // An empty line takes a line advance, as a line of one space does.
    bool empty = LineBytes(run, &line, pos, 1) == 0;
    if (!empty && !EndPendingPages(run, scan)) {
      done = true;
      break;
    }
    if (!empty)
      NameSourceLine(run, pos);
    PIECE piece = empty ? PIECE{0, 1} : FitPiece(run, &line, pos);
    if (run->drawing && run->mode == LAYOUT_PRINT && appstate.bStopped) {
      done = true;
      break;
    }
    if (scan->nPending == 0) {
      BeginPage(run, scan);
      if (run->drawing)
        DrawPiece(run, &cursor, run->text + pos, piece.len);
    }
    pos += piece.len;
    if (AdvanceLine(run, &cursor)) {
      if (run->mode == LAYOUT_PREVIEW && run->drawing)
        done = true;
      scan->nPending += 1;
    }
    pos += piece.skip;
  }
  scan->dwPos = pos;
  scan->y = cursor.y;
  scan->nCol = cursor.col;
  scan->nColOffset = cursor.colOffset;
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
  counting.drawing = false;
  PAGECOUNT count = {};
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
LAYOUTRESULT StartRun(LAYOUTRUN *run, const PAGEMETRICS *page, HGLOBAL text, int widthOverride) {
  if (!SelectRunFont(run, page, widthOverride))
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
  BeginLineOrder(run);
  return LAYOUT_DONE;
}

// A print run ejects its last page however the scan ended, before the
// font is released.
void FinishRun(LAYOUTRUN *run, HGLOBAL text) {
  EndLineOrder(run);
  GlobalUnlock(text);
  if (run->drawing && run->mode == LAYOUT_PRINT)
    Escape(run->target, NEWFRAME, 0, nullptr, nullptr);
  ReleaseRunFont(run);
}

// The count is for the header and the status box: with neither to show
// it, a copy is not measured twice.
void RunPrint(LAYOUTRUN *run, LAYOUTHEADER *header) {
  appstate.nPrintPage = 1;
  appstate.nPrintPages = 0;
  if (run->header != nullptr || !appstate.bNoStatus) {
    int pages = 0;
    if (!CountCopyPages(run, &pages))
      return;
    appstate.nPrintPages = pages;
    header->pageCount = pages;
  }
  PAGECOUNT scan = {};
  ScanText(run, &scan, 0);
}

} // namespace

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

void FormatPageOf(char *out, int page, int pages) {
  if (pages > 0)
    wnsprintf(out, PAGEOF_BYTES, "Page %i of %i", page, pages);
  else
    wnsprintf(out, PAGEOF_BYTES, "Page %i of ...", page);
}

LPCSTR DocumentName() {
  if (appstate.bClipText)
    return CLIPBOARD_NAME;
  LPCSTR name = appstate.szFileName;
  for (LPCSTR p = appstate.szFileName; *p != '\0'; ++p) {
    if (*p == '/')
      name = p + 1;
  }
  return name;
}

LAYOUTRESULT LayoutText(HDC target, const PAGEMETRICS *page, HGLOBAL text, LAYOUTMODE mode,
                        int widthOverride, const LAYOUTHEADER *header) {
  LAYOUTRUN run = {};
  run.target = target;
  run.mode = mode;
  run.drawing = true;
  // A print run fills in the count it makes.
  LAYOUTHEADER shown = header != nullptr ? *header : LAYOUTHEADER{"", 0, 1};
  run.header = appstate.bHeader ? &shown : nullptr;
  LAYOUTRESULT result = StartRun(&run, page, text, widthOverride);
  if (result != LAYOUT_DONE)
    return result;
  if (mode == LAYOUT_PRINT) {
    RunPrint(&run, &shown);
  } else {
    PAGECOUNT scan = {};
    ScanText(&run, &scan, 0);
  }
  FinishRun(&run, text);
  return LAYOUT_DONE;
}

LAYOUTRESULT CountPages(HDC target, const PAGEMETRICS *page, HGLOBAL text, PAGECOUNT *count,
                        DWORD pieces) {
  LAYOUTRUN run = {};
  run.target = target;
  run.mode = LAYOUT_PRINT;
  run.drawing = false;
  LAYOUTHEADER none = {"", 0, 1};
  run.header = appstate.bHeader ? &none : nullptr;
  LAYOUTRESULT result = StartRun(&run, page, text, 0);
  if (result != LAYOUT_DONE)
    return result;
  ScanText(&run, count, pieces);
  FinishRun(&run, text);
  return LAYOUT_DONE;
}
