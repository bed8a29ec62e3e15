// Form feeds: a form feed ends the column (the page, in one column), unless
// nothing is on the column yet and no form feed began it.
#include "tests/output/layout_fixture.h"

namespace {

using PageList = std::vector<std::vector<std::string>>;

class LayoutFormFeed : public LayoutFixture {
protected:
  // The pieces of each page a print run ejects, the header aside.
  PageList Printed(const std::string &text) {
    Run(PASS_PRINT, text);
    return LayoutFixture::Pages();
  }

  // Pages a count makes, at once and one piece at a time.
  int Counted(const std::string &text, DWORD pieces) {
    // The configuration is set before the printer is created and measured, so that the page
    // metrics come from the test's own config.
    testdrv::Configure(config);
    HDC printer = CreateDC("TEST", "Test", "TEST:", nullptr);
    PAGEMETRICS page;
    ReadPageMetrics(printer, &page);
    // A zeroed position starts the count at the top of the text. CountPages then takes up in each
    // call where the call before left off, so the same object has to go through the whole loop.
    SCANPOS count = {};
    HGLOBAL block = Text(text);
    // The limit of 1000 slices turns a count that does not finish into a wrong page number in the
    // caller instead of a hang. With pieces at 0 one call takes the whole text.
    for (int slices = 0; !count.bDone && slices < 1000; ++slices)
      EXPECT_EQ(CountPages(printer, &page, block, &count, pieces, nullptr), LAYOUT_DONE);
    DeleteDC(printer);
    return count.nPage;
  }
};

TEST_F(LayoutFormFeed, EndsThePageInOneColumn) {
  // Five lines fill a one-column page exactly, so a form feed right after them comes when the page
  // has already ended by itself.
  const std::string five = Join(Lines(5));
  struct Case {
    const char *what;
    std::string text;
    // An empty inner list is a page ejected with nothing on it. In "a\f\fb" the first feed ends
    // the page of "a"; the second ends page 2, which has no text but was begun by a form feed, so
    // "b" lands on page 3.
    PageList pages;
  } cases[] = {
      {"between two lines", "a\n\fb", {{"a"}, {"b"}}},
      {"inside a line: the rest goes on", "ab\fcd", {{"ab"}, {"cd"}}},
      {"a line of its own takes no line", "a\n\f\nb", {{"a"}, {"b"}}},
      {"two in a row: an empty page", "a\f\fb", {{"a"}, {}, {"b"}}},
      {"three in a row", "a\f\n\f\n\f\nb", {{"a"}, {}, {}, {"b"}}},
      {"at the very start: nothing", "\fa", {{"a"}}},
      {"two at the start: nothing", "\f\fa", {{"a"}}},
      {"at the end: no page", "a\f", {{"a"}}},
      {"several at the end, and empty lines", "a\f\f\n\n\f", {{"a"}}},
      {"after a natural break: nothing", five + "\fb", {Lines(5), {"b"}}},
      {"two after a natural break: still nothing", five + "\f\fb", {Lines(5), {"b"}}},
      {"an empty line after one takes a line", "a\f\n\nb", {{"a"}, {"b"}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    EXPECT_EQ(Printed(c.text), c.pages);
  }
}

TEST_F(LayoutFormFeed, WhatFollowsStartsAtTheTopOfTheNextPage) {
  // The first feed has a line to itself, and its line end takes no room, so "next" is at the top
  // margin. The line end right after the feed behind "line" is swallowed too; the empty line that
  // follows it takes the first line of page 3 and pushes "after" down by one LINE.
  Run(PASS_PRINT, "first\n\f\nnext\nline\f\n\nafter");
  EXPECT_EQ(Drawn(), (std::vector<DrawnPiece>{{MARGIN, MARGIN, "first"},
                                              {MARGIN, MARGIN, "next"},
                                              {MARGIN, MARGIN + LINE, "line"},
                                              {MARGIN, MARGIN + LINE, "after"}}));
  EXPECT_EQ(PageEnds(), 3);
}

TEST_F(LayoutFormFeed, EndsTheColumnInTwo) {
  appstate.nColumns = 2;
  // Half of the page's 1060 pixels, plus the second column's own margin: 560.
  const int second = 530 + MARGIN;
  struct Case {
    const char *what;
    std::string text;
    std::vector<DrawnPiece> drawn;
    // Positions alone do not tell pages apart. In the second case "b" is drawn where "a" was, and
    // only the two page ends show that it is on the next page.
    int pageEnds;
  } cases[] = {
      {"one: the second column", "a\fb", {{MARGIN, MARGIN, "a"}, {second, MARGIN, "b"}}, 1},
      {"two: the second column stays empty",
       "a\f\fb",
       {{MARGIN, MARGIN, "a"}, {MARGIN, MARGIN, "b"}},
       2},
      {"three: and the first of the next page",
       "a\f\f\fb",
       {{MARGIN, MARGIN, "a"}, {second, MARGIN, "b"}},
       2},
      {"the second column's line",
       "a\nb\fc",
       {{MARGIN, MARGIN, "a"}, {MARGIN, MARGIN + LINE, "b"}, {second, MARGIN, "c"}},
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    Run(PASS_PRINT, c.text);
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_EQ(PageEnds(), c.pageEnds);
  }
}

// Empty pages have their header and count in "Page N of M".
TEST_F(LayoutFormFeed, EmptyPagesCountInTheHeader) {
  appstate.bHeader = TRUE;
  // "a" is on page 1, pages 2 and 3 are empty, and "b" is on page 4. The feed at the end opens no
  // fifth page, so M stays 4.
  Run(PASS_PRINT, "a\f\f\fb\f");
  std::vector<std::string> numbers;
  for (const std::string &text : DrawnTexts()) {
    if (text.rfind("Page ", 0) == 0)
      numbers.push_back(text);
  }
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"}));
  EXPECT_EQ(PageEnds(), 4);
}

TEST_F(LayoutFormFeed, ACountGivesThePagesAPrintMakesAndResumesBetweenSlices) {
  for (const char *text : {"a\f\f\fb", "\fa\fb\f", "a\n\f\nb\f\f", "x\f\n\f\n"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    testdrv::Reset();
    Run(PASS_PRINT, text);
    // Taken before Counted sets up the test driver again.
    int printed = PageEnds();
    EXPECT_EQ(Counted(text, 0), printed);
    // With one piece a slice the count stops and resumes throughout the text, so whatever the form
    // feed rule depends on has to be kept in the SCANPOS between calls.
    EXPECT_EQ(Counted(text, 1), printed) << "one piece a slice";
  }
}

TEST_F(LayoutFormFeed, ThePreviewStopsAtTheFirstPagesEnd) {
  Run(PASS_PREVIEW, "one\ftwo");
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"one"});
  EXPECT_EQ(PageEnds(), 0);
}

} // namespace
