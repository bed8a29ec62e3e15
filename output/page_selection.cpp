// Which pages of a print run are drawn.
#include "output/page_selection.h"

namespace {

// A null selection or a count of zero or less gives 0, read below as no restriction; a count above
// the array's size is cut to it, so loops stay inside Range.
int RangeCount(const PAGESELECTION *selection) {
  if (selection == nullptr || selection->nRanges <= 0)
    return 0;
  return selection->nRanges < PAGESELECTION_MAX ? selection->nRanges : PAGESELECTION_MAX;
}

// Both ends are included, so a range whose nFrom exceeds nTo holds no page.
bool InRange(const PAGERANGE &range, int page) {
  return page >= range.nFrom && page <= range.nTo;
}

} // namespace

bool PageSelected(const PAGESELECTION *selection, int page) {
  int ranges = RangeCount(selection);
  if (ranges == 0)
    return true;
  for (int i = 0; i < ranges; ++i)
    if (InRange(selection->Range[i], page))
      return true;
  return false;
}

bool PastSelection(const PAGESELECTION *selection, int page) {
  int ranges = RangeCount(selection);
  if (ranges == 0)
    return false;
  // Ranges may come in any order, so each is checked; a reversed one, such as 9 to 5, selects
  // nothing and must not keep the run going.
  for (int i = 0; i < ranges; ++i)
    if (selection->Range[i].nTo >= page && selection->Range[i].nFrom <= selection->Range[i].nTo)
      return false;
  return true;
}

int SelectedPageCount(const PAGESELECTION *selection, int pages) {
  int selected = 0;
  // Going page by page counts a page in two overlapping ranges once: 1-3 and 2-4 give 4.
  for (int page = 1; page <= pages; ++page)
    selected += PageSelected(selection, page) ? 1 : 0;
  return selected;
}

// out is cleared before selection is read, so they must be different objects.
void ClampSelectionToPages(const PAGESELECTION *selection, int pages, PAGESELECTION *out) {
  *out = {};
  int ranges = RangeCount(selection);
  out->nRanges = ranges;
  for (int i = 0; i < ranges; ++i) {
    PAGERANGE range = selection->Range[i];
    // With pages at 0 or less, the ranges are copied unchanged.
    if (pages > 0 && range.nFrom > pages)
      range.nFrom = pages;
    if (pages > 0 && range.nTo > pages)
      range.nTo = pages;
    out->Range[i] = range;
  }
}
