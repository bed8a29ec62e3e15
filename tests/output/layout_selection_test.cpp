// A print run of some pages: only the pages selected are drawn and ended,
// each as it is in the whole print, with its real number in the header.
#include "tests/output/layout_fixture.h"

namespace {

using Page = std::vector<DrawnPiece>;

// Prints a text whole, then again with a page selection, and expects the selected pages to match
// those of the whole print piece for piece. The selection reaches the engine through
// appstate.PrintPages and bPagesToLast, which SetUp clears so that a test starts with every page
// selected. The whole print has to be read back before the driver is reset for the next run. The
// last test calls the selection functions directly, without a layout.
class LayoutSelection : public LayoutFixture {
protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    appstate.PrintPages = {};
    appstate.bPagesToLast = FALSE;
  }

  // Ranges keep the order given, so a case can pass overlapping or backward ones.
  static PAGESELECTION Selection(std::vector<PAGERANGE> ranges) {
    PAGESELECTION selection = {};
    selection.nRanges = static_cast<int>(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i)
      selection.Range[i] = ranges[i];
    return selection;
  }
};

struct SelectionCase {
  const char *what;
  std::vector<PAGERANGE> ranges;
  BOOL toLast;
  // Numbered from 1, in the order printed, which is ascending whatever the order of the ranges.
  std::vector<int> pages;
};

TEST_F(LayoutSelection, OnlyTheSelectedPagesAreDrawnAndEnded) {
  // With the header a page holds 3 lines: 13 lines make 5 pages.
  appstate.bHeader = TRUE;
  appstate.bFanfold = FALSE;
  const std::string text = Join(Lines(13));
  EXPECT_EQ(Run(PASS_PRINT, text), LAYOUT_DONE);
  const std::vector<Page> whole = DrawnPages();
  ASSERT_EQ(whole.size(), 5u);
  // The header is the page's first piece, so comparing whole pages also shows that a page printed
  // alone keeps its real number and the full count.
  ASSERT_EQ(whole[1].front().text, "Page 2 of 5");

  const SelectionCase cases[] = {
      {"no range: every page", {}, FALSE, {1, 2, 3, 4, 5}},
      {"a range", {{2, 3}}, FALSE, {2, 3}},
      {"the first and the last", {{1, 1}, {5, 5}}, FALSE, {1, 5}},
      {"to the end", {{4, INT_MAX}}, FALSE, {4, 5}},
      {"ranges out of order and overlapping", {{4, 5}, {1, 2}, {2, 2}}, FALSE, {1, 2, 4, 5}},
      {"pages past the end are skipped", {{5, 9}}, FALSE, {5}},
      {"a range wholly past the end prints nothing", {{6, 9}}, FALSE, {}},
      {"an empty range prints nothing", {{3, 2}}, FALSE, {}},
      {"past the end read as the last page", {{7, 9}}, TRUE, {5}},
      {"a range reaching past the end, read so", {{4, 99}}, TRUE, {4, 5}},
  };
  for (const SelectionCase &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    // Drops the prompts of the run before; the whole print alone left four.
    test::TakeMessageBoxes();
    appstate.PrintPages = Selection(c.ranges);
    appstate.bPagesToLast = c.toLast;
    EXPECT_EQ(Run(PASS_PRINT, text), LAYOUT_DONE);
    std::vector<Page> expected;
    for (int p : c.pages)
      expected.push_back(whole[p - 1]);
    EXPECT_EQ(DrawnPages(), expected);
    EXPECT_EQ(PageEnds(), static_cast<int>(c.pages.size()));
    // A sheet is asked for between the pages printed, never for a skipped one.
    std::size_t prompts = test::TakeMessageBoxes().size();
    // The empty case is split off because size() - 1 would wrap round on an unsigned 0. Pages 1
    // and 5 take one prompt, whatever lies between.
    EXPECT_EQ(prompts, c.pages.empty() ? 0 : c.pages.size() - 1);
    EXPECT_EQ(appstate.nPrintPages, 5) << "the status box counts the whole copy";
  }
}

TEST_F(LayoutSelection, WithoutAHeaderOrStatusBoxThePagesAreNotCountedFirst) {
  appstate.bNoStatus = TRUE;
  const std::string text = Join(Lines(12));
  EXPECT_EQ(Run(PASS_PRINT, text), LAYOUT_DONE);
  const std::vector<Page> whole = DrawnPages();
  ASSERT_EQ(whole.size(), 3u);
  testdrv::Reset();
  appstate.PrintPages = Selection({{2, 2}});
  EXPECT_EQ(Run(PASS_PRINT, text), LAYOUT_DONE);
  EXPECT_EQ(DrawnPages(), std::vector<Page>{whole[1]});
  // A count would have given 3: 12 lines at 5 to a page.
  EXPECT_EQ(appstate.nPrintPages, 0) << "no count was made";
}

TEST_F(LayoutSelection, AStopWhileSkippingPagesEndsTheRun) {
  // The abort procedure runs between slices of skipped pages and stops.
  appstate.lpfnAbortFunc = [](HDC, int) -> BOOL {
    appstate.bStopped = TRUE;
    return FALSE;
  };
  // With no count made ahead, the stop falls in the skipping itself: page 9000 is the last one,
  // after 8999 unwanted pages.
  appstate.bNoStatus = TRUE;
  appstate.PrintPages = Selection({{9000, 9000}});
  EXPECT_EQ(Run(PASS_PRINT, Join(Lines(5 * 9000))), LAYOUT_DONE);
  EXPECT_EQ(PageEnds(), 0);
  EXPECT_TRUE(Drawn().empty());
}

TEST(PageSelection, WhichPagesASelectionHolds) {
  PAGESELECTION none = {};
  PAGESELECTION some = {};
  some.nRanges = 2;
  some.Range[0] = {3, 4};
  some.Range[1] = {8, INT_MAX};
  PAGESELECTION empty = {};
  empty.nRanges = 1;
  empty.Range[0] = {5, 2};
  struct Case {
    const char *what;
    const PAGESELECTION *selection;
    int page;
    bool selected;
    // True once no range reaches this page or a later one. Page 6 lies between ranges and is not
    // past, as 8 is still to come.
    bool past;
  };
  const Case cases[] = {
      {"none: every page", &none, 1, true, false},
      {"none: never past", &none, 100000, true, false},
      {"before the first range", &some, 2, false, false},
      {"in the first range", &some, 4, true, false},
      {"between the ranges", &some, 6, false, false},
      {"in a range to the end", &some, 1000000, true, false},
      {"an empty range selects nothing", &empty, 3, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PageSelected(c.selection, c.page), c.selected);
    EXPECT_EQ(PastSelection(c.selection, c.page), c.past);
  }
  PAGESELECTION bounded = {};
  bounded.nRanges = 1;
  bounded.Range[0] = {2, 3};
  EXPECT_FALSE(PastSelection(&bounded, 3));
  EXPECT_TRUE(PastSelection(&bounded, 4));
  // Of 10 pages these are 3, 4, 8, 9 and 10.
  EXPECT_EQ(SelectedPageCount(&some, 10), 5);
  EXPECT_EQ(SelectedPageCount(&some, 2), 0);
  EXPECT_EQ(SelectedPageCount(&none, 7), 7);

  PAGESELECTION clamped;
  ClampSelectionToPages(&some, 6, &clamped);
  ASSERT_EQ(clamped.nRanges, 2);
  EXPECT_EQ(clamped.Range[0].nFrom, 3);
  EXPECT_EQ(clamped.Range[0].nTo, 4);
  // The range from 8 lies wholly past 6 pages, so both its ends become 6, the last page.
  EXPECT_EQ(clamped.Range[1].nFrom, 6);
  EXPECT_EQ(clamped.Range[1].nTo, 6);
}

} // namespace
