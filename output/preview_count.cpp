// The preview's page count: the header shows "Page 1 of M", and M is
// counted in short slices while the program has nothing else to do, so that
// a long text never holds up the window.
#include "output/preview.h"

#include <initializer_list>

#include "output/printer.h"

namespace {

// Pieces measured in one slice: a few milliseconds of work.
constexpr DWORD COUNT_SLICE = 2048;
// Bytes at each end of the text that the fingerprint takes in, with its
// handle and size.
constexpr DWORD TEXT_SAMPLE = 64;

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

void AddText(Fingerprint *print, HGLOBAL text) {
  DWORD size = GlobalSize(text);
  print->Add(text);
  print->Add(size);
  const char *bytes = static_cast<const char *>(GlobalLock(text));
  if (bytes == nullptr)
    return;
  DWORD sample = size < TEXT_SAMPLE ? size : TEXT_SAMPLE;
  print->Add(bytes, sample);
  print->Add(bytes + size - sample, sample);
  GlobalUnlock(text);
}

// What the count depends on: the text, every setting that moves a line, the
// font record and the printer.
unsigned long long CountFingerprint(const PAGEMETRICS *page) {
  Fingerprint print;
  AddText(&print, appstate.hText);
  for (int setting : {appstate.nSpacing, appstate.nColumns, appstate.nLeft, appstate.nRight,
                      appstate.nTop, appstate.nBottom, appstate.bHeader})
    print.Add(setting);
  const FONTRECORD *font = CurrentFontRecord();
  if (font != nullptr)
    print.Add(*font);
  print.Add(*page);
  print.Add(appstate.szDevice, static_cast<std::size_t>(lstrlen(appstate.szDevice)));
  return print.Value();
}

// A count that cannot go on is left complete with no pages: the header
// then keeps its "...".
void GiveUpCount() {
  appstate.Preview.Count = {};
  appstate.Preview.Count.bDone = TRUE;
}

} // namespace

void SyncPreviewCount(const PAGEMETRICS *page) {
  unsigned long long fingerprint = CountFingerprint(page);
  if (fingerprint == appstate.Preview.qwCountFor)
    return;
  appstate.Preview.qwCountFor = fingerprint;
  appstate.Preview.Count = {};
}

BOOL PreviewCountPending() {
  return appstate.bHeader && appstate.hText && appstate.Preview.qwCountFor != 0 &&
         !appstate.Preview.Count.bDone;
}

void CountPreviewPages(HWND hwnd) {
  HDC printer = OpenPrinterDC();
  if (!printer) {
    GiveUpCount();
    return;
  }
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  SyncPreviewCount(&page);
  LAYOUTRESULT result =
      CountPages(printer, &page, appstate.hText, &appstate.Preview.Count, COUNT_SLICE);
  DeleteDC(printer);
  if (result != LAYOUT_DONE) {
    GiveUpCount();
    return;
  }
  if (appstate.Preview.Count.bDone)
    InvalidateRect(hwnd, &appstate.rcClient, TRUE);
}
