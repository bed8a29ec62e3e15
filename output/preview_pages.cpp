// The page the preview shows. Page Down, Page Up, Home, End and the wheel
// move to a page; the preview shows it once the idle count has reached it,
// laid out from the start the count kept for it, and until then keeps the
// page it shows while its header or label names the page it is going to.
// Which page is shown is always visible: the header says it, or with the
// header off and more than one page, a small label in a bottom corner.
#include "output/preview.h"

#include "output/page_index.h"
#include "output/print_job.h"

namespace {

// End before the count is complete: the last page, once it is known.
constexpr int PAGE_LAST = INT_MAX;
// The label: dark gray on the page's white, inset from the corner.
constexpr COLORREF LABEL_TEXT = RGB(64, 64, 64);
constexpr COLORREF LABEL_PAPER = RGB(255, 255, 255);

PREVIEWSTATE &Preview() {
  return appstate.Preview;
}

// The count has begun page, and kept where it starts.
bool PageReached(int page) {
  const PREVIEWSTATE &preview = Preview();
  if (page == 1)
    return true;
  return page > 1 && preview.Count.nPage >= page && preview.Index.nStarts >= page;
}

// The page a header or label names: the page moved to, or the page shown
// while the last page is not yet known. Relative moves go from it too, so
// that two quick Page Downs go two pages on while the count catches up.
int NamedPage() {
  const PREVIEWSTATE &preview = Preview();
  return preview.nGoal == PAGE_LAST ? preview.nPage : preview.nGoal;
}

// The count's pages once it is complete, else 0.
int CountedPages() {
  const SCANPOS &count = Preview().Count;
  return count.bDone ? count.nPage : 0;
}

// The label is drawn with the header off and more than one page to tell,
// or a page the preview is going to.
bool LabelShown() {
  const PREVIEWSTATE &preview = Preview();
  return !appstate.bHeader &&
         (preview.nGoal != preview.nPage || preview.nPage > 1 || preview.Count.nPage > 1);
}

PREVIEWVIEW CurrentView() {
  const PREVIEWSTATE &preview = Preview();
  PREVIEWVIEW view = {};
  view.nPage = preview.nPage;
  view.bReached = PageReached(preview.nPage);
  view.bLabel = LabelShown();
  if (appstate.bHeader || view.bLabel) {
    view.nNamed = NamedPage();
    view.nPages = CountedPages();
  }
  return view;
}

bool SameView(const PREVIEWVIEW &a, const PREVIEWVIEW &b) {
  return a.nPage == b.nPage && a.bReached == b.bReached && a.nNamed == b.nNamed &&
         a.nPages == b.nPages && a.bLabel == b.bLabel;
}

// Keys and the wheel turn pages of a text, and never while a job prints,
// as no other accelerator works then.
bool CanTurn() {
  return appstate.hText != 0 && JobState() == JOB_IDLE;
}

// A text not yet counted shows its first page before any move from it.
bool StartMove() {
  if (!CanTurn())
    return false;
  NotePreviewText();
  return true;
}

LRESULT MoveTo(HWND hwnd, int goal) {
  Preview().nGoal = goal < 1 ? 1 : goal;
  SettlePreviewPage();
  RedrawPreviewIfChanged(hwnd);
  return 0;
}

void DrawLabel(HDC paint, const RECT *client, const char *label) {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  HGDIOBJ earlierFont = font ? SelectObject(paint, font) : 0;
  int count = lstrlen(label);
  SIZE size = {};
  if (GetTextExtentPoint(paint, label, count, &size)) {
    int inset = size.cy / 4 > 1 ? size.cy / 4 : 1;
    COLORREF earlierText = SetTextColor(paint, LABEL_TEXT);
    COLORREF earlierPaper = SetBkColor(paint, LABEL_PAPER);
    int earlierMode = SetBkMode(paint, OPAQUE);
    TextOut(paint, client->right - size.cx - 2 * inset, client->bottom - size.cy - inset, label,
            count);
    if (earlierMode)
      SetBkMode(paint, earlierMode);
    if (earlierPaper != CLR_INVALID)
      SetBkColor(paint, earlierPaper);
    if (earlierText != CLR_INVALID)
      SetTextColor(paint, earlierText);
  }
  if (earlierFont)
    SelectObject(paint, earlierFont);
}

} // namespace

void SettlePreviewPage() {
  PREVIEWSTATE &preview = Preview();
  if (preview.nPage < 1)
    preview.nPage = 1;
  if (preview.nGoal < 1)
    preview.nGoal = preview.nPage;
  if (preview.Count.bDone) {
    int last = preview.Count.nPage > 0 ? preview.Count.nPage : 1;
    if (preview.nGoal > last)
      preview.nGoal = last;
  }
  if (PageReached(preview.nGoal))
    preview.nPage = preview.nGoal;
}

BOOL PreviewPageReached() {
  return PageReached(Preview().nPage);
}

void RedrawPreviewIfChanged(HWND hwnd) {
  if (!SameView(CurrentView(), Preview().Shown))
    InvalidateRect(hwnd, &appstate.rcClient, TRUE);
}

// A page not reached yet (the count started over after a change of layout)
// is stood in for by the last page reached before it.
void ChoosePreviewPage(PREVIEWPAGE *shown) {
  const PREVIEWSTATE &preview = Preview();
  *shown = {};
  int page = preview.nPage > 1 ? preview.nPage : 1;
  if (!PageReached(page)) {
    int reached =
        preview.Count.nPage < preview.Index.nStarts ? preview.Count.nPage : preview.Index.nStarts;
    page = reached < page ? reached : page;
  }
  if (page < 1 || (page > 1 && !PageStart(&preview.Index, page, &shown->Start)))
    page = 1;
  shown->nPage = page;
  int named = NamedPage();
  shown->nNamed = named != page ? named : 0;
  shown->nPages = CountedPages();
  shown->bLabel = LabelShown();
}

void FinishPreviewPaint(HDC paint, const RECT *client, const PREVIEWPAGE *shown) {
  if (shown->bLabel) {
    char label[PAGEOF_BYTES];
    FormatPageOf(label, shown->nNamed > 0 ? shown->nNamed : shown->nPage, shown->nPages);
    DrawLabel(paint, client, label);
  }
  Preview().Shown = CurrentView();
}

LRESULT CmdNextPage(HWND hwnd) {
  if (!StartMove() || Preview().nGoal == PAGE_LAST)
    return 0;
  return MoveTo(hwnd, NamedPage() + 1);
}

LRESULT CmdPrevPage(HWND hwnd) {
  return StartMove() ? MoveTo(hwnd, NamedPage() - 1) : 0;
}

LRESULT CmdFirstPage(HWND hwnd) {
  return StartMove() ? MoveTo(hwnd, 1) : 0;
}

LRESULT CmdLastPage(HWND hwnd) {
  return StartMove() ? MoveTo(hwnd, PAGE_LAST) : 0;
}

// A notch away from the user turns back a page, towards the user on; a
// smooth wheel turns a page each notch's worth.
LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM) {
  if (!CanTurn())
    return 0;
  PREVIEWSTATE &preview = Preview();
  preview.nWheel += static_cast<short>(HIWORD(wParam));
  while (preview.nWheel >= WHEEL_DELTA) {
    preview.nWheel -= WHEEL_DELTA;
    CmdPrevPage(hwnd);
  }
  while (preview.nWheel <= -WHEEL_DELTA) {
    preview.nWheel += WHEEL_DELTA;
    CmdNextPage(hwnd);
  }
  return 0;
}
