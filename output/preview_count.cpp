// The preview's page count: the header shows "Page 1 of M", and M is
// counted in short slices while the program has nothing else to do, so that
// a long text never holds up the window.
#include "output/preview.h"

#include <initializer_list>

#include "output/printer.h"

namespace {

// Pieces measured in one slice: a few milliseconds of work.
constexpr DWORD COUNT_SLICE = 2048;
// Bytes at each end of the text that the key takes in, with its handle and size.
constexpr DWORD KEY_SAMPLE = 64;

class KeyHash {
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

void AddText(KeyHash *key, HGLOBAL text) {
  DWORD size = GlobalSize(text);
  key->Add(text);
  key->Add(size);
  const char *bytes = static_cast<const char *>(GlobalLock(text));
  if (bytes == nullptr)
    return;
  DWORD sample = size < KEY_SAMPLE ? size : KEY_SAMPLE;
  key->Add(bytes, sample);
  key->Add(bytes + size - sample, sample);
  GlobalUnlock(text);
}

// What the count depends on: the text, every setting that moves a line, the
// font record and the printer.
unsigned long long CountKey(const PAGEMETRICS *page) {
  KeyHash key;
  AddText(&key, appstate.hText);
  for (int setting : {appstate.nSpacing, appstate.nColumns, appstate.nLeft, appstate.nRight,
                      appstate.nTop, appstate.nBottom, appstate.bHeader})
    key.Add(setting);
  const FONTRECORD *font = CurrentFontRecord();
  if (font != nullptr)
    key.Add(*font);
  key.Add(*page);
  key.Add(appstate.szDevice, static_cast<std::size_t>(lstrlen(appstate.szDevice)));
  return key.Value();
}

// A count that cannot go on is left complete with no pages: the header
// then keeps its "...".
void GiveUpCount() {
  appstate.PreviewCount = {};
  appstate.PreviewCount.bDone = TRUE;
}

} // namespace

void SyncPreviewCount(const PAGEMETRICS *page) {
  unsigned long long key = CountKey(page);
  if (key == appstate.CountKey)
    return;
  appstate.CountKey = key;
  appstate.PreviewCount = {};
}

BOOL PreviewCountPending() {
  return appstate.bHeader && appstate.hText && appstate.CountKey != 0 &&
         !appstate.PreviewCount.bDone;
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
      CountPages(printer, &page, appstate.hText, &appstate.PreviewCount, COUNT_SLICE);
  DeleteDC(printer);
  if (result != LAYOUT_DONE) {
    GiveUpCount();
    return;
  }
  if (appstate.PreviewCount.bDone)
    InvalidateRect(hwnd, &appstate.rcClient, TRUE);
}
