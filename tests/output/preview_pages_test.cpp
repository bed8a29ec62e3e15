// Moving the preview among pages: the page keys' commands, the wheel, the
// page a change of text or layout shows, the count that a capture resumes,
// and the "Page N of M" label. What the preview draws is read back from the
// glyph runs its fonts draw.
#include "tests/output/preview_fixture.h"

#include <algorithm>
#include <cstdio>

#include "output/page_index.h"
#include "output/print_job.h"
#include "text/textstore.h"

namespace {

// "Line 0001 of the text", one short line each: a test printer page holds
// about fifty.
std::string NumberedLines(int from, int to) {
  std::string text;
  char line[64];
  for (int i = from; i <= to; ++i) {
    std::snprintf(line, sizeof line, "Line %04d of the text\n", i);
    text += line;
  }
  return text;
}

// Builds the wheel message's wParam: the signed delta in the high word, the low word zero. A turn
// of -120 becomes 0xFF88 and then 0xFF880000. The step through WORD stops the sign from spreading
// into the bits above, and the widening comes before the shift so that nothing is lost.
WPARAM WheelTurn(int delta) {
  return static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(delta))) << 16;
}

class PreviewPages : public PreviewTest {
protected:
  void TearDown() override {
    // Recording belongs to the test seam and outlives this object, so it is switched off whatever
    // state the test ended in.
    test::RecordGlyphRuns(false);
    PreviewTest::TearDown();
  }

  // Paints what is pending and reads what the paint drew: the first line of
  // the page and the "Page" texts (the header's or the label's).
  struct Painted {
    std::string firstLine;
    std::vector<std::string> pageTexts;
    std::vector<test::GlyphRunRecord> pageRuns;
  };
  // With force false no part of the window is invalidated here, so something is drawn only if the
  // command or count before it asked for a paint. Without such a request the result is empty and
  // the comparisons fail, which is how the tests check that the preview repaints itself.
  Painted Paint(bool force = true) {
    test::RecordGlyphRuns(true);
    if (force)
      InvalidateRect(hwnd_, nullptr, TRUE);
    test::PumpMessages();
    std::vector<test::GlyphRunRecord> runs = test::TakeGlyphRuns();
    test::RecordGlyphRuns(false);
    Painted painted;
    for (const test::GlyphRunRecord &run : runs) {
      // rfind from position 0 can match at the start only, so this is a prefix test. The first
      // such run in drawing order wins.
      if (run.text.rfind("Line ", 0) == 0 && painted.firstLine.empty())
        painted.firstLine = run.text;
      // Every match is kept, so a header and a label drawn together give two entries and fail a
      // comparison with one. pageTexts and pageRuns share their indexes.
      if (run.text.rfind("Page ", 0) == 0) {
        painted.pageTexts.push_back(run.text);
        painted.pageRuns.push_back(run);
      }
    }
    return painted;
  }

  // The first line of each printed page, from a count of the printer's own.
  std::vector<std::string> FirstLinesOfPages() {
    PAGEINDEX index = {};
    int pages = CountFromTheStart(&index);
    std::vector<std::string> lines;
    const char *text = static_cast<const char *>(GlobalLock(appstate.hText));
    for (int p = 1; p <= pages; ++p) {
      SCANPOS start;
      EXPECT_TRUE(PageStart(&index, p, &start));
      // The copy ends at the first zero byte after the page's start. Comparing it with a drawn
      // line relies on the stored text having such a byte where each line ends.
      lines.push_back(text + start.dwPos);
    }
    GlobalUnlock(appstate.hText);
    ClearPageIndex(&index);
    return lines;
  }

  // Loads the text, paints it and counts all of it: its pages.
  int LoadAndCount(const std::string &text) {
    SetText(text);
    // The paint has to come first, since it is what starts the count of the new text. FinishCount
    // then runs that count to its end, and the pump handles the paints it asked for.
    Repaint();
    FinishCount(hwnd_);
    test::PumpMessages();
    EXPECT_TRUE(appstate.Preview.Count.bDone);
    return appstate.Preview.Count.nPage;
  }

  // A total of 0 stands for one not known yet: PageOf(3, 0) is "Page 3 of ..." and PageOf(3, 7) is
  // "Page 3 of 7".
  static std::string PageOf(int page, int pages) {
    return "Page " + std::to_string(page) + " of " +
           (pages > 0 ? std::to_string(pages) : std::string("..."));
  }
};

enum Move { NEXT, PREV, FIRST, LAST };

LRESULT Turn(HWND hwnd, Move move) {
  switch (move) {
  case NEXT:
    return CmdNextPage(hwnd);
  case PREV:
    return CmdPrevPage(hwnd);
  case FIRST:
    return CmdFirstPage(hwnd);
  case LAST:
    return CmdLastPage(hwnd);
  }
  return 0;
}

TEST_F(PreviewPages, TheKeysCommandsMoveAmongTheCountedPages) {
  const int pages = LoadAndCount(NumberedLines(1, 260));
  // With four pages or more, page 3 can be reached without stopping at the end, and the last
  // step's page differs from the 2 before it.
  ASSERT_GE(pages, 4);
  const std::vector<std::string> first = FirstLinesOfPages();
  // The steps index this list by page number, so a shorter one must end the test here.
  ASSERT_EQ(static_cast<int>(first.size()), pages);
  struct Step {
    Move move;
    int page;
  };
  // Each step starts from the page the former one left. NEXT on the last page and PREV on the
  // first are expected to stay where they are.
  const Step steps[] = {{NEXT, 2},  {NEXT, 3}, {PREV, 2}, {LAST, pages}, {NEXT, pages},
                        {FIRST, 1}, {PREV, 1}, {NEXT, 2}, {LAST, pages}, {PREV, pages - 1}};
  for (const Step &step : steps) {
    SCOPED_TRACE(testing::Message() << "move " << step.move << " to page " << step.page);
    Turn(hwnd_, step.move);
    Painted painted = Paint();
    EXPECT_EQ(appstate.Preview.nPage, step.page);
    EXPECT_EQ(painted.firstLine, first[step.page - 1]) << "the page's own text";
    EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(step.page, pages)});
  }
}

TEST_F(PreviewPages, UntilTheCountGetsThereThePreviewKeepsItsPageAndNamesTheNext) {
  for (BOOL header : {FALSE, TRUE}) {
    SCOPED_TRACE(header ? "header" : "label");
    appstate.bHeader = header;
    // More lines than one slice of the count measures.
    SetText(NumberedLines(1, 6000));
    Painted painted = Paint();
    ASSERT_TRUE(PreviewCountPending());
    ASSERT_EQ(appstate.Preview.Count.nPage, 0) << "nothing counted yet";
    // Two moves from page 1 aim at page 3 before any page is counted. The goal adds up at once,
    // and the label names it, while nPage stays at the page really drawn.
    CmdNextPage(hwnd_);
    CmdNextPage(hwnd_);
    painted = Paint(false);
    EXPECT_EQ(appstate.Preview.nPage, 1);
    EXPECT_EQ(painted.firstLine, "Line 0001 of the text");
    EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(3, 0)});

    // One slice gets past page 3 but not to the end of the text, so the page can change while the
    // total is still unknown.
    CountPreviewPages(hwnd_);
    ASSERT_FALSE(appstate.Preview.Count.bDone);
    ASSERT_GE(appstate.Preview.Count.nPage, 3);
    painted = Paint(false);
    EXPECT_EQ(appstate.Preview.nPage, 3) << "shown once the count got there";
    EXPECT_NE(painted.firstLine, "Line 0001 of the text");
    EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(3, 0)});

    FinishCount(hwnd_);
    // The finished count must ask for one more paint, or the label would keep its dots.
    painted = Paint(false);
    EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(3, appstate.Preview.Count.nPage)});
  }
}

TEST_F(PreviewPages, EndBeforeTheCountIsDoneShowsTheLastPageOnceItIsKnown) {
  SetText(NumberedLines(1, 6000));
  Paint();
  CmdLastPage(hwnd_);
  Painted painted = Paint(false);
  EXPECT_EQ(appstate.Preview.nPage, 1);
  // Unlike the next-page command, this one has no page number to name until the total is known, so
  // the label stays at page 1.
  EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(1, 0)});
  FinishCount(hwnd_);
  int pages = appstate.Preview.Count.nPage;
  painted = Paint(false);
  EXPECT_EQ(appstate.Preview.nPage, pages);
  EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(pages, pages)});
  EXPECT_EQ(painted.firstLine, FirstLinesOfPages().back());
}

TEST_F(PreviewPages, ANewTextShowsItsFirstPage) {
  LoadAndCount(NumberedLines(1, 260));
  CmdLastPage(hwnd_);
  ASSERT_GT(appstate.Preview.nPage, 1);
  // This text has as many lines as the first, so the old last page would exist in it too: only a
  // deliberate return to page 1 passes. The numbers from 1001 tell whose text was drawn.
  SetText(NumberedLines(1001, 1260));
  Painted painted = Paint();
  EXPECT_EQ(appstate.Preview.nPage, 1);
  EXPECT_EQ(painted.firstLine, "Line 1001 of the text");
  CmdNextPage(hwnd_);
  FinishCount(hwnd_);
  EXPECT_EQ(appstate.Preview.nPage, 2) << "and moves on from there";
}

TEST_F(PreviewPages, AChangeOfLayoutKeepsThePageWhileItExistsElseShowsTheLast) {
  struct Change {
    const char *what;
    std::function<void()> apply;
    bool keeps;
  };
  const Change changes[] = {
      {"double spacing: more pages", [] { appstate.nSpacing = 2; }, true},
      {"a deeper top margin: more pages", [] { appstate.nTop = 3000; }, true},
      {"a smaller font: fewer pages", [] { appstate.FONTTABLE[0].lfHeight = 5; }, false},
      {"two columns: fewer pages", [] { appstate.nColumns = 2; }, false},
  };
  for (const Change &c : changes) {
    SCOPED_TRACE(c.what);
    // The changes are written to the shared appstate and would add up, so every case starts again
    // from the same layout.
    appstate.nSpacing = 1;
    appstate.nTop = 150;
    appstate.nColumns = 1;
    appstate.FONTTABLE[0].lfHeight = 12;
    const int pages = LoadAndCount(NumberedLines(1, 200));
    CmdLastPage(hwnd_);
    ASSERT_EQ(appstate.Preview.nPage, pages);
    // This only writes the settings and notifies no one: the next paint has to notice the
    // difference by itself.
    c.apply();
    // The paint that follows counts as far as that page: it shows it at
    // once, with no page standing in for it.
    Painted painted = Paint();
    FinishCount(hwnd_);
    int now = appstate.Preview.Count.nPage;
    EXPECT_EQ(now > pages, c.keeps) << pages << " pages became " << now;
    EXPECT_EQ(appstate.Preview.nPage, c.keeps ? pages : now);
    // The paint was recorded before FinishCount but is compared with the page settled after it.
    // They agree only if that first paint already showed the right page.
    EXPECT_EQ(painted.firstLine, FirstLinesOfPages()[appstate.Preview.nPage - 1]);
  }
}

TEST_F(PreviewPages, AFarPageIsStoodInForUntilTheCountGetsBackToIt) {
  // More lines than a paint counts: page 200 or so is beyond them.
  const int pages = LoadAndCount(NumberedLines(1, 12000));
  CmdLastPage(hwnd_);
  ASSERT_EQ(appstate.Preview.nPage, pages);
  // Smaller letters put more lines on a page, so the count starts over and will end below the old
  // last page.
  appstate.FONTTABLE[0].lfHeight = 5;
  Painted painted = Paint();
  ASSERT_FALSE(appstate.Preview.Count.bDone);
  // The last page that is both counted and has a known start, which is the one the preview can
  // draw now.
  const int reached = std::min(appstate.Preview.Count.nPage, appstate.Preview.Index.nStarts);
  ASSERT_GT(reached, 1);
  ASSERT_LT(reached, pages);
  EXPECT_EQ(appstate.Preview.nPage, pages) << "still the page to show";
  EXPECT_EQ(painted.firstLine, FirstLinesOfPages()[reached - 1]) << "the last page reached";
  EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(pages, 0)});
  FinishCount(hwnd_);
  const int now = appstate.Preview.Count.nPage;
  ASSERT_LT(now, pages);
  painted = Paint(false);
  EXPECT_EQ(appstate.Preview.nPage, now) << "that page is gone: the last one";
  EXPECT_EQ(painted.firstLine, FirstLinesOfPages().back());
  EXPECT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(now, now)});
}

// Appends text as capture does, to the block in place.
void Capture(const std::string &text) {
  // The extra byte is the terminator. string::copy writes none, so it comes from GMEM_ZEROINIT.
  HGLOBAL clip = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(text.size() + 1));
  char *p = static_cast<char *>(GlobalLock(clip));
  text.copy(p, text.size());
  GlobalUnlock(clip);
  HGLOBAL grown = AppendClipText(appstate.hText, clip);
  GlobalFree(clip);
  // The new handle is not stored in appstate, so the test goes on correctly only if the block kept
  // its old one. A failed ASSERT leaves this function, not the test that called it.
  ASSERT_EQ(grown, appstate.hText);
}

TEST_F(PreviewPages, CaptureKeepsThePageAndCountsOnFromTheLastPage) {
  const int pages = LoadAndCount(NumberedLines(1, 200));
  CmdLastPage(hwnd_);
  ASSERT_EQ(appstate.Preview.nPage, pages);
  Capture(NumberedLines(201, 400));
  Paint();
  EXPECT_EQ(appstate.Preview.nPage, pages) << "capture keeps the page shown";
  // Appended lines can fill up the old last page but cannot move its start or an earlier one, so
  // those starts stay valid and only that page is measured again.
  EXPECT_EQ(appstate.Preview.Count.nPage, pages) << "resumed at the last page, not the first";
  EXPECT_EQ(appstate.Preview.Index.nStarts, pages);
  FinishCount(hwnd_);
  const int now = appstate.Preview.Count.nPage;
  EXPECT_GT(now, pages);
  EXPECT_EQ(appstate.Preview.nPage, pages);

  // The pages it found are those of a count from the start.
  PAGEINDEX fresh = {};
  EXPECT_EQ(CountFromTheStart(&fresh), now);
  for (int p = 1; p <= now; ++p) {
    SCANPOS a, b;
    ASSERT_TRUE(PageStart(&fresh, p, &a));
    ASSERT_TRUE(PageStart(&appstate.Preview.Index, p, &b));
    EXPECT_EQ(a.dwPos, b.dwPos) << "page " << p;
    EXPECT_EQ(a.nLine, b.nLine) << "page " << p;
  }
  ClearPageIndex(&fresh);
}

TEST_F(PreviewPages, CaptureThatWidensTheLineNumbersCountsAgain) {
  appstate.nNumbers = 1;
  const int pages = LoadAndCount(NumberedLines(1, 99));
  CmdLastPage(hwnd_);
  Capture(NumberedLines(100, 100));
  HDC printer = OpenPrinterDC();
  ASSERT_NE(printer, 0u);
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  DeleteDC(printer);
  // Called directly because a paint would also count on towards the page shown, and the reset to 0
  // would go unseen.
  SyncPreviewCount(&page);
  EXPECT_EQ(appstate.Preview.Count.nPage, 0) << "a wider gutter moves every line";
  EXPECT_EQ(appstate.Preview.Index.nStarts, 0);
  FinishCount(hwnd_);
  EXPECT_EQ(appstate.Preview.nPage, pages);
}

TEST_F(PreviewPages, TheLabelTellsThePageWhenTheHeaderDoesNot) {
  struct Case {
    const char *what;
    int lines;
    BOOL header;
    bool label;
  };
  const Case cases[] = {
      {"one page: no label", 10, FALSE, false},
      {"more pages", 260, FALSE, true},
      {"the header says it", 260, TRUE, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    appstate.bHeader = c.header;
    const int pages = LoadAndCount(NumberedLines(1, c.lines));
    Painted painted = Paint();
    if (!c.label && !c.header) {
      EXPECT_TRUE(painted.pageTexts.empty());
      continue;
    }
    ASSERT_EQ(painted.pageTexts, std::vector<std::string>{PageOf(1, pages)});
    const test::GlyphRunRecord &run = painted.pageRuns[0];
    if (c.label) {
      // In the desktop's face, in the bottom right corner, inside the window.
      EXPECT_NE(run.face, "Liberation Sans");
      // The run's first x and its end are checked apart: it starts in the right half and stops
      // within the window.
      EXPECT_GT(run.x.front(), CLIENT_WIDTH / 2);
      EXPECT_LE(run.end, CLIENT_WIDTH);
    } else {
      EXPECT_EQ(run.face, "Liberation Sans") << "the header is the page's own text";
    }
  }
}

TEST_F(PreviewPages, TheWheelTurnsAPageANotch) {
  const int pages = LoadAndCount(NumberedLines(1, 260));
  // The case of three notches down and one up goes from page 1 to 4 and back to 3, so it needs a
  // fourth page.
  ASSERT_GE(pages, 4);
  struct Case {
    const char *what;
    std::vector<int> turns;
    int page;
  };
  const Case cases[] = {
      {"a notch towards the user", {-WHEEL_DELTA}, 2},
      {"two notches in one turn", {-2 * WHEEL_DELTA}, 3},
      {"half notches add up", {-WHEEL_DELTA / 2, -WHEEL_DELTA / 2}, 2},
      {"half a notch is not a page", {-WHEEL_DELTA / 2}, 1},
      {"away from the user", {-3 * WHEEL_DELTA, WHEEL_DELTA}, 3},
      {"not before the first page", {WHEEL_DELTA}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CmdFirstPage(hwnd_);
    // nWheel carries the part of a notch not yet used. The half notch left by one case would
    // otherwise count in the next.
    appstate.Preview.nWheel = 0;
    for (int turn : c.turns)
      OnMouseWheel(hwnd_, WheelTurn(turn), 0);
    EXPECT_EQ(appstate.Preview.nPage, c.page);
  }
}

TEST_F(PreviewPages, NothingTurnsWhileAJobPrintsOrWithoutAText) {
  LoadAndCount(NumberedLines(1, 260));
  StartJob();
  CmdNextPage(hwnd_);
  CmdLastPage(hwnd_);
  OnMouseWheel(hwnd_, WheelTurn(-WHEEL_DELTA), 0);
  EXPECT_EQ(appstate.Preview.nPage, 1);
  // The goal must not move either, or the page would change later, once the job is over.
  EXPECT_EQ(appstate.Preview.nGoal, 1);
  EnterJobState(JOB_IDLE);
  CmdNextPage(hwnd_);
  EXPECT_EQ(appstate.Preview.nPage, 2);

  appstate.hText = 0;
  CmdNextPage(hwnd_);
  // The goal is still the 2 of the last move, so without a text the command did nothing.
  EXPECT_EQ(appstate.Preview.nGoal, 2);
}

} // namespace
