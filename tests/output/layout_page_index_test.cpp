// The page-start index that a count keeps: any page laid out from its start
// draws just what a print run draws on that page, in every layout.
#include "tests/output/layout_fixture.h"

#include "output/page_index.h"

namespace {

using Page = std::vector<DrawnPiece>;

// Hebrew letters, two bytes and one 50-pixel character each.
const std::string ALEF = "\xD7\x90", BET = "\xD7\x91";

std::string Repeat(const std::string &piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

class LayoutPageIndex : public LayoutFixture {
protected:
  void TearDown() override {
    // The index grows a block of its own as a count fills it, so it is cleared after each test,
    // while the fixture is still up.
    ClearPageIndex(&index);
    LayoutFixture::TearDown();
  }

  // A piece as drawn, its style (bold, underlined) written after its text,
  // so that a style carried into a page from its start is compared too.
  static DrawnPiece Drawn(const testdrv::Call &c) {
    // This Drawn takes one call and hides the fixture's Drawn() within the class. A bold "x"
    // becomes "x<b>", so two pages that differ only in style do not compare equal.
    std::string text = c.text;
    if (c.fontWeight >= FW_BOLD)
      text += "<b>";
    if (c.fontUnderline)
      text += "<u>";
    return {c.x, c.y, text};
  }

  std::vector<Page> Printed(HGLOBAL block) {
    testdrv::Reset();
    EXPECT_EQ(RunBlock(PASS_PRINT, block), LAYOUT_DONE);
    // The list starts with one open page, and each EndPage opens the next. After the run the last
    // entry is therefore a leftover, which is checked to be empty and removed.
    std::vector<Page> pages(1);
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == testdrv::CallKind::TabbedTextOut || c.kind == testdrv::CallKind::TextOut)
        pages.back().push_back(Drawn(c));
      if (c.kind == testdrv::CallKind::EndPage)
        pages.emplace_back();
    }
    EXPECT_TRUE(pages.back().empty()) << "nothing drawn after the last page end";
    pages.pop_back();
    return pages;
  }

  // A count in slices of slice pieces that keeps the index; its pages.
  int CountKeepingIndex(HGLOBAL block, DWORD slice) {
    // The count starts from the top of the text again, so the starts of an earlier count must not
    // remain in the index.
    ClearPageIndex(&index);
    PAGEMETRICS page;
    HDC printer = OpenTestPrinter(&page);
    SCANPOS count = {};
    for (int slices = 0; !count.bDone && slices < 100000; ++slices)
      EXPECT_EQ(CountPages(printer, &page, block, &count, slice, &index), LAYOUT_DONE);
    DeleteDC(printer);
    return count.nPage;
  }

  // Page p laid out alone from the start the index holds for it.
  Page FromIndex(HGLOBAL block, int p, int pages) {
    testdrv::Reset();
    PAGEMETRICS page;
    HDC printer = OpenTestPrinter(&page);
    SCANPOS start = {};
    // An EXPECT and not an ASSERT, because an ASSERT can only be used in a function that returns
    // nothing.
    EXPECT_TRUE(PageStart(&index, p, &start)) << "page " << p;
    // A copy, so that the fixture's header keeps its own page count. The printed pages show the
    // real "N of M", so the page laid out here needs the M of the finished count to match them.
    LAYOUTHEADER shown = header;
    shown.pageCount = pages;
    // Page 1 is laid out without a start, from the top of the text; later pages go on from the
    // position in the index.
    EXPECT_EQ(LayoutPreviewPage(printer, &page, block, 0, &shown, p > 1 ? &start : nullptr),
              LAYOUT_DONE);
    DeleteDC(printer);
    Page drawn;
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == testdrv::CallKind::TabbedTextOut || c.kind == testdrv::CallKind::TextOut)
        drawn.push_back(Drawn(c));
    }
    return drawn;
  }

  PAGEINDEX index = {};
};

struct IndexCase {
  const char *what;
  int columns;
  int spacing;
  BOOL header;
  int numbers;
  std::string text;
};

TEST_F(LayoutPageIndex, EveryPageFromItsStartIsThePrintedPage) {
  const std::string prose = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
  // 12 groups of 11 characters, 132 in all, need at least 7 lines. After three short lines only
  // two are left on page 1, so the line runs over the page's end.
  const std::string hebrew = Repeat(Repeat(ALEF, 4) + " " + Repeat(BET, 5) + " ", 12);
  // Each text makes its page breaks fall in a different place. In the bold case the escape
  // sequence comes on the third line of page 2 and its 192 characters run on to page 3, whose text
  // holds no sequence that turns bold on, so the start itself has to carry the style. In the blank
  // page case the header leaves 3 lines a page: page 2 holds three of the five empty lines, and
  // page 3 the other two and "end".
  const IndexCase cases[] = {
      {"one column, the last page part full", 1, 1, FALSE, 0, Join(Lines(23))},
      {"two columns", 2, 1, FALSE, 0, Join(Lines(37))},
      {"double spacing", 1, 2, FALSE, 0, Join(Lines(14))},
      {"a header", 1, 1, TRUE, 0, Join(Lines(11))},
      {"long lines split across page ends", 1, 1, FALSE, 0, Repeat(prose + "\n", 9)},
      {"a right-to-left line split across a page end", 1, 1, FALSE, 0,
       Join(Lines(3)) + hebrew + "\n" + Join(Lines(4))},
      {"blank lines at the top of a page", 1, 1, FALSE, 0, Join(Lines(5)) + "\n\n" + "after\n"},
      {"a page of blank lines alone, with its header", 1, 1, TRUE, 0,
       Join(Lines(3)) + std::string(5, '\n') + "end\n"},
      {"the last line fills the last page", 1, 1, FALSE, 0, Join(Lines(10))},
      {"blank lines after a full last page", 1, 1, FALSE, 0, Join(Lines(10)) + "\n\n\n"},
      {"line numbers in two columns", 2, 1, FALSE, 1, Join(Lines(25)) + "\n" + prose + "\n"},
      {"every 5th line numbered, a header", 1, 1, TRUE, 5, Repeat(prose + "\n\n", 6)},
      {"form feeds, one after another and inside a line", 1, 1, TRUE, 0,
       "one\n\f\f" + Join(Lines(3)) + "two\fthree\n" + Join(Lines(12)) + "\f"},
      {"form feeds in two columns, numbered", 2, 1, FALSE, 1,
       Join(Lines(4)) + "\f" + Join(Lines(14)) + "\f\f" + Join(Lines(3))},
      {"a bold line split across a page end", 1, 1, FALSE, 0,
       Join(Lines(7)) + "\x1b[1m" + Repeat(prose + " ", 3) + "\x1b[0m plain\n" + Join(Lines(3))},
      {"an underlined overstrike across a page end", 1, 1, TRUE, 0,
       Join(Lines(9)) + Repeat("_\bx_\by ", 30) + "\n" + Join(Lines(2))},
  };
  for (const IndexCase &c : cases) {
    SCOPED_TRACE(c.what);
    appstate.nColumns = c.columns;
    appstate.nSpacing = c.spacing;
    appstate.bHeader = c.header;
    appstate.nNumbers = c.numbers;
    HGLOBAL block = Text(c.text);
    std::vector<Page> printed = Printed(block);
    // Page 1 is laid out without using its start, so a text of a single page would test nothing of
    // the index.
    ASSERT_GT(printed.size(), 1u) << "more than one page";
    // The starts must not depend on where the slices of the count end, so each text is counted in
    // one go and in threes.
    for (DWORD slice : {0u, 3u}) {
      SCOPED_TRACE("slices of " + std::to_string(slice));
      int pages = CountKeepingIndex(block, slice);
      ASSERT_EQ(pages, static_cast<int>(printed.size()));
      // Fewer starts than pages would leave some page without one; more are allowed.
      ASSERT_GE(index.nStarts, pages);
      for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        EXPECT_EQ(FromIndex(block, p, pages), printed[p - 1]);
      }
    }
  }
}

TEST_F(LayoutPageIndex, EachStartKnowsItsSourceLineAndItsNumber) {
  // 7 lines of 3 pieces each, 5 pieces a page: page 2 starts on the third
  // piece of line 2, page 3 on the second of line 4, page 4 at line 6.
  const std::string line = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll";
  std::string text = Repeat(line + "\n", 7);
  HGLOBAL block = Text(text);
  ASSERT_EQ(CountKeepingIndex(block, 0), 5);
  const DWORD lineBytes = static_cast<DWORD>(line.size() + 1);
  struct Expected {
    int page;
    DWORD lineStart;
    int line;
    bool insideLine;
  };
  const Expected expected[] = {
      {1, 0, 1, false},
      {2, lineBytes, 2, true},
      {3, 3 * lineBytes, 4, true},
      {4, 5 * lineBytes, 6, false},
  };
  for (const Expected &e : expected) {
    SCOPED_TRACE(e.page);
    SCANPOS start = {};
    ASSERT_TRUE(PageStart(&index, e.page, &start));
    EXPECT_EQ(start.nPage, e.page);
    EXPECT_EQ(start.nPending, 0);
    EXPECT_EQ(start.dwLineStart, e.lineStart);
    EXPECT_EQ(start.nLine, e.line);
    // The two offsets are equal when a page begins with a new line. On pages 2 and 3 the position
    // is further on, inside the line whose start and number are kept with it.
    EXPECT_EQ(start.dwPos > start.dwLineStart, e.insideLine);
  }
  EXPECT_EQ(LastPageStartingBy(&index, 0), 1);
  // Page 4 starts at offset 300. The byte before it still belongs to page 3, and 300 itself
  // already gives page 4: a start counts as reached at its own offset.
  EXPECT_EQ(LastPageStartingBy(&index, 5 * lineBytes - 1), 3);
  EXPECT_EQ(LastPageStartingBy(&index, 5 * lineBytes), 4);
}

TEST_F(LayoutPageIndex, AnIndexThatCannotGrowKeepsThePagesItHolds) {
  // 1000 lines at 5 a page make 200 pages, far more than the first block of starts can hold.
  HGLOBAL block = Text(Join(Lines(5 * 200)));
  // The block doubles from 64 starts: the growth past them fails.
  ClearPageIndex(&index);
  PAGEMETRICS page;
  HDC printer = OpenTestPrinter(&page);
  SCANPOS count = {};
  // 300 pieces are 60 pages, fewer than 64 starts. The first block is therefore already there when
  // allocations are made to fail, and what fails is its growth, not its creation.
  ASSERT_EQ(CountPages(printer, &page, block, &count, 5 * 60, &index), LAYOUT_DONE);
  test::FailAllocations(1);
  while (!count.bDone)
    ASSERT_EQ(CountPages(printer, &page, block, &count, 0, &index), LAYOUT_DONE);
  DeleteDC(printer);
  EXPECT_EQ(count.nPage, 200) << "the count itself goes on";
  EXPECT_EQ(index.nStarts, 64);
  SCANPOS start;
  EXPECT_TRUE(PageStart(&index, 64, &start));
  // Past the starts it holds, PageStart reports failure, so a caller can tell that this page has
  // no entry.
  EXPECT_FALSE(PageStart(&index, 65, &start));
}

} // namespace
