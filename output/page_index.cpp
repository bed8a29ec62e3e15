// The page-start index: one SCANPOS a page, in a moveable block that doubles
// as it fills.
#include "output/page_index.h"

#include "output/layout_internal.h"

namespace {

constexpr DWORD FIRST_STARTS = 64;

DWORD Capacity(const PAGEINDEX *index) {
  return index->hStarts ? GlobalSize(index->hStarts) / sizeof(SCANPOS) : 0;
}

BOOL Grow(PAGEINDEX *index) {
  DWORD capacity = Capacity(index);
  DWORD wanted = capacity == 0 ? FIRST_STARTS : capacity * 2;
  if (wanted > 0x7FFFFFFFu / sizeof(SCANPOS))
    return FALSE;
  DWORD bytes = wanted * static_cast<DWORD>(sizeof(SCANPOS));
  if (index->hStarts == 0) {
    index->hStarts = GlobalAlloc(GMEM_MOVEABLE, bytes);
    return index->hStarts != 0;
  }
  return GlobalReAlloc(index->hStarts, bytes, GMEM_MOVEABLE) != 0;
}

} // namespace

void ClearPageIndex(PAGEINDEX *index) {
  if (index->hStarts)
    GlobalFree(index->hStarts);
  *index = {};
}

BOOL AddPageStart(PAGEINDEX *index, int page, const SCANPOS *scan) {
  if (page != index->nStarts + 1)
    return FALSE;
  if (static_cast<DWORD>(index->nStarts) >= Capacity(index) && !Grow(index))
    return FALSE;
  auto *starts = static_cast<SCANPOS *>(GlobalLock(index->hStarts));
  if (starts == nullptr)
    return FALSE;
  starts[index->nStarts] = *scan;
  GlobalUnlock(index->hStarts);
  index->nStarts = page;
  return TRUE;
}

BOOL CountPositionAt(const PAGEINDEX *index, int page, SCANPOS *scan) {
  if (page < 1 || page > index->nStarts)
    return FALSE;
  const auto *starts = static_cast<const SCANPOS *>(GlobalLock(index->hStarts));
  if (starts == nullptr)
    return FALSE;
  *scan = starts[page - 1];
  GlobalUnlock(index->hStarts);
  return TRUE;
}

// A page is held as the count reached its start: the page before it full,
// and this one pending until more text came. Laid out on its own, it is
// the page begun, with nothing drawn on it yet.
BOOL PageStart(const PAGEINDEX *index, int page, SCANPOS *scan) {
  if (!CountPositionAt(index, page, scan))
    return FALSE;
  scan->nPage += scan->nPending;
  scan->nPending = 0;
  scan->bHeaderDrawn = FALSE;
  scan->bDone = FALSE;
  return TRUE;
}

void TruncatePageIndex(PAGEINDEX *index, int pages) {
  if (pages < index->nStarts)
    index->nStarts = pages < 0 ? 0 : pages;
}

int LastPageStartingBy(const PAGEINDEX *index, DWORD pos) {
  const auto *starts =
      static_cast<const SCANPOS *>(index->nStarts > 0 ? GlobalLock(index->hStarts) : nullptr);
  if (starts == nullptr)
    return 0;
  // Page starts lie in the order of their pages.
  int low = 0;
  int high = index->nStarts;
  while (low < high) {
    int middle = low + (high - low) / 2;
    if (starts[middle].dwPos <= pos)
      low = middle + 1;
    else
      high = middle;
  }
  GlobalUnlock(index->hStarts);
  return low;
}

// Page 1 starts where the scan begins, every other page where the page
// before it filled. Only a count that keeps an index records them, each
// once and in order.
void NotePageStart(const LAYOUTRUN *run, const SCANPOS *scan) {
  if (run->index == nullptr)
    return;
  int page = scan->nPage + scan->nPending;
  if (page == run->index->nStarts + 1)
    AddPageStart(run->index, page, scan);
}
