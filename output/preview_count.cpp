// The preview's page count: M of "Page N of M", and the start of every page
// it passes, counted in short slices while the program has nothing else to
// do, so that a long text never holds up the window.
#include "output/preview.h"

#include <initializer_list>

#include "output/line_numbers.h"
#include "output/page_index.h"
#include "output/printer.h"

namespace {

// Pieces measured in one slice: a few milliseconds of work.
constexpr DWORD COUNT_SLICE = 2048;
// Slices a paint may count so that the page it is to show is there at once
// after a change of layout, rather than a page that stands in for it.
constexpr int PAINT_SLICES = 4;

// FNV-1a over what the count depends on.
class Fingerprint {
public:
  void Add(const void *data, std::size_t bytes) {
    const auto *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
      value_ ^= p[i];
      value_ *= 1099511628211ull;
    }
  }
  template <typename T> void Add(const T &value) { Add(&value, sizeof value); }
  // Never 0, which stands for no count at all.
  unsigned long long Value() const { return value_ != 0 ? value_ : 1; }

private:
  unsigned long long value_ = 14695981039346656037ull;
};

// What the count depends on besides the text: every setting that moves a
// line, the font record and the printer.
unsigned long long CountFingerprint(const PAGEMETRICS *page) {
  Fingerprint print;
  for (int setting : {appstate.nSpacing, appstate.nColumns, appstate.nLeft, appstate.nRight,
                      appstate.nTop, appstate.nBottom, appstate.bHeader, appstate.nNumbers})
    print.Add(setting);
  const FONTRECORD *font = CurrentFontRecord();
  if (font != nullptr)
    print.Add(*font);
  print.Add(*page);
  print.Add(appstate.szDevice, static_cast<std::size_t>(lstrlen(appstate.szDevice)));
  return print.Value();
}

void RestartCount() {
  appstate.Preview.Count = {};
  ClearPageIndex(&appstate.Preview.Index);
}

// A count that cannot go on is left complete with no pages: the header
// then keeps its "...".
void GiveUpCount() {
  RestartCount();
  appstate.Preview.Count.bDone = TRUE;
}

// Where the last line of the text before it grew begins: text appended
// joins that line, so it may break otherwise from there on.
DWORD LastLineStart(HGLOBAL text, DWORD oldSize) {
  const char *bytes = static_cast<const char *>(GlobalLock(text));
  if (bytes == nullptr)
    return 0;
  DWORD start = oldSize - 1;
  while (start > 0 && bytes[start - 1] != '\0')
    --start;
  GlobalUnlock(text);
  return start;
}

// Capture appended to the text: the pages that end before its old last line
// stay as they are, and the count goes on from the last page that starts
// before that line rather than from the start. A gutter that widens moves
// every line, and the count starts over.
void ResumeAfterAppend(HGLOBAL text, DWORD oldSize) {
  PREVIEWSTATE &preview = appstate.Preview;
  if (appstate.nNumbers > 0 && !GutterKeepsWidth(text, oldSize)) {
    RestartCount();
    return;
  }
  int page = LastPageStartingBy(&preview.Index, LastLineStart(text, oldSize));
  // A page the count had begun still has text on it: resumed as begun, it
  // stays reached. One still pending resumes as pending, so that empty lines
  // alone never make it a page.
  BOOL begun = page <= preview.Count.nPage;
  SCANPOS resume;
  BOOL found = begun ? PageStart(&preview.Index, page, &resume)
                     : CountPositionAt(&preview.Index, page, &resume);
  if (page == 0 || !found) {
    RestartCount();
    return;
  }
  TruncatePageIndex(&preview.Index, page);
  resume.bDone = FALSE;
  preview.Count = resume;
}

} // namespace

BOOL NotePreviewText() {
  PREVIEWSTATE &preview = appstate.Preview;
  if (appstate.hText == preview.hCountText)
    return FALSE;
  RestartCount();
  ForgetLineCount();
  preview.hCountText = appstate.hText;
  preview.dwCountSize = appstate.hText ? GlobalSize(appstate.hText) : 0;
  preview.qwCountFor = 0;
  preview.nPage = preview.nGoal = 1;
  preview.nWheel = 0;
  return TRUE;
}

// A new text shows its first page; a change of settings, font or printer
// counts again and keeps the page moved to; text appended goes on counting.
void SyncPreviewCount(const PAGEMETRICS *page) {
  PREVIEWSTATE &preview = appstate.Preview;
  unsigned long long fingerprint = CountFingerprint(page);
  DWORD size = appstate.hText ? GlobalSize(appstate.hText) : 0;
  if (NotePreviewText() || fingerprint != preview.qwCountFor)
    RestartCount();
  else if (size > preview.dwCountSize && preview.dwCountSize > 0)
    ResumeAfterAppend(appstate.hText, preview.dwCountSize);
  else if (size != preview.dwCountSize)
    RestartCount();
  else
    return;
  preview.qwCountFor = fingerprint;
  preview.dwCountSize = size;
  SettlePreviewPage();
}

void CountTowardsShownPage(HDC printer, const PAGEMETRICS *page) {
  for (int slice = 0; slice < PAINT_SLICES && PreviewCountPending() && !PreviewPageReached();
       ++slice) {
    if (CountPages(printer, page, appstate.hText, &appstate.Preview.Count, COUNT_SLICE,
                   &appstate.Preview.Index) != LAYOUT_DONE) {
      GiveUpCount();
      break;
    }
  }
  SettlePreviewPage();
}

BOOL PreviewCountPending() {
  return appstate.hText && appstate.Preview.qwCountFor != 0 && !appstate.Preview.Count.bDone;
}

void CountPreviewPages(HWND hwnd) {
  HDC printer = OpenPrinterDC();
  if (!printer) {
    GiveUpCount();
  } else {
    PAGEMETRICS page;
    ReadPageMetrics(printer, &page);
    SyncPreviewCount(&page);
    LAYOUTRESULT result = CountPages(printer, &page, appstate.hText, &appstate.Preview.Count,
                                     COUNT_SLICE, &appstate.Preview.Index);
    DeleteDC(printer);
    if (result != LAYOUT_DONE)
      GiveUpCount();
  }
  SettlePreviewPage();
  RedrawPreviewIfChanged(hwnd);
}

void FreePreviewState() {
  ClearPageIndex(&appstate.Preview.Index);
  appstate.Preview = {};
  ForgetLineCount();
}
