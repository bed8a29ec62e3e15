// The pages a print run draws: none listed means every page. Print Pages
// and --pages fill one for their job; a page not selected is laid out (so
// that every page keeps its real number) but neither drawn nor ended.
#pragma once

#include <climits>

constexpr int PAGESELECTION_MAX = 64;

// Real page numbers from 1; nTo is INT_MAX for "to the end".
struct PAGERANGE {
  int nFrom;
  int nTo;
};

struct PAGESELECTION {
  int nRanges;
  PAGERANGE Range[PAGESELECTION_MAX];
};

// TRUE when page is printed: every page for a selection of no range.
bool PageSelected(const PAGESELECTION *selection, int page);
// TRUE when neither page nor any page after it is selected: a run that
// has reached page may stop.
bool PastSelection(const PAGESELECTION *selection, int page);
// How many of a text's pages (1 to pages) the selection prints.
int SelectedPageCount(const PAGESELECTION *selection, int pages);
// The selection with every page past pages read as the last page, as Print
// Pages asks: From 38 To 99 of 40 pages prints 38 to 40, and 99 alone 40.
void ClampSelectionToPages(const PAGESELECTION *selection, int pages, PAGESELECTION *out);
