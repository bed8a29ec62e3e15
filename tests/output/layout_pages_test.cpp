// Page ends, next-sheet prompts and stops of the layout engine.
#include "tests/output/layout_fixture.h"

#include <algorithm>

namespace {

using LayoutPages = LayoutFixture;

using PageList = std::vector<std::vector<std::string>>;

// Runs the layout engine on short numbered lines against a recording test driver and checks where
// pages end, when the next sheet is asked for and what cuts a run short. A test sets appstate or
// config, calls Run, then reads back the drawn pieces, page ends, message boxes and beeps. Those
// records outlive a run, so a test comparing several runs clears them in between. To act in the
// middle of a run, a test hooks the next-sheet prompt.
std::vector<std::string> Slice(const std::vector<std::string> &v, int from, int to) {
  return {v.begin() + from, v.begin() + to};
}

// Takes the recorded boxes and returns their number. The checks don't abort, so a box with another
// text or owner fails the test and is still counted.
int Prompts() {
  int n = 0;
  for (const test::MessageBoxRecord &box : test::TakeMessageBoxes()) {
    EXPECT_EQ(box.owner, 0u);
    EXPECT_EQ(box.text, "Insert next page.");
    EXPECT_EQ(box.caption, "Printer Message");
    EXPECT_EQ(box.style, MB_ICONHAND);
    ++n;
  }
  return n;
}

TEST_F(LayoutPages, EndsEveryPageAndPromptsForEachNextSheetOnly) {
  struct Case {
    const char *what;
    int lines;
    std::string tail;
    int pages;
  };
  // A page holds 5 lines.
  const Case cases[] = {
      {"a partly filled last page is ejected at the end", 7, "", 2},
      {"a last line that exactly fills the page leaves no blank page", 10, "", 2},
      {"nor do empty lines after it", 10, "\n\n\n", 2},
      {"one exactly full page", 5, "", 1},
      {"one partly filled page", 1, "", 1},
  };
  for (BOOL fanfold : {TRUE, FALSE}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (fanfold ? ", fanfold" : ", manual feed"));
      testdrv::Reset();
      test::TakeBeeps();
      appstate.bFanfold = fanfold;
      std::vector<std::string> lines = Lines(c.lines);
      EXPECT_EQ(Run(PASS_PRINT, Join(lines) + c.tail), LAYOUT_DONE);
      PageList expected;
      // The tail is left out of the expected pages. For 7 lines the slices are 0 to 5 and 5 to 7,
      // where min keeps the second inside the vector.
      for (int from = 0; from < c.lines; from += 5)
        expected.push_back(Slice(lines, from, std::min(from + 5, c.lines)));
      EXPECT_EQ(Pages(), expected);
      EXPECT_EQ(PageEnds(), c.pages);
      // Sheets are asked for between pages only: 10 lines make 2 pages and 1 prompt, 5 lines make
      // 1 page and none.
      int sheets = fanfold ? 0 : c.pages - 1;
      EXPECT_EQ(Prompts(), sheets);
      EXPECT_EQ(test::TakeBeeps(), std::vector<UINT>(sheets, MB_ICONHAND));
    }
  }
}

TEST_F(LayoutPages, ThePromptComesAfterThePageEndAndBeforeTheNextLine) {
  appstate.bFanfold = FALSE;
  autoAnswer = false;
  std::vector<testdrv::CallKind> seen;
  test::OnNextMessageBox([&](HWND box) {
    // Taken while the box is open, so it holds just what the driver was told before the prompt is
    // answered.
    seen = testdrv::Kinds();
    test::EndMessageBox(box, IDOK);
  });
  Run(PASS_PRINT, Join(Lines(6)));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), testdrv::CallKind::EndPage);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), testdrv::CallKind::TabbedTextOut), 5);
  EXPECT_EQ(Pages(), (PageList{Slice(Lines(6), 0, 5), {"line6"}}));
  EXPECT_EQ(test::TakeBeeps(), std::vector<UINT>{MB_ICONHAND});
}

TEST_F(LayoutPages, PreviewStopsAfterTheFirstPageAndNeverPrompts) {
  appstate.bFanfold = FALSE;
  appstate.bStopped = TRUE; // the preview never looks at it
  EXPECT_EQ(Run(PASS_PREVIEW, Join(Lines(12))), LAYOUT_DONE);
  EXPECT_EQ(DrawnTexts(), Slice(Lines(12), 0, 5));
  EXPECT_EQ(PageEnds(), 0);
  EXPECT_TRUE(test::TakeMessageBoxes().empty());
  EXPECT_TRUE(test::TakeBeeps().empty());
}

TEST_F(LayoutPages, AStopRequestTakesEffectBeforeTheNextLine) {
  appstate.bFanfold = FALSE;
  autoAnswer = false;
  test::OnNextMessageBox([](HWND box) {
    appstate.bStopped = TRUE; // as the status box does from the prompt's loop
    test::EndMessageBox(box, IDOK);
  });
  EXPECT_EQ(Run(PASS_PRINT, Join(Lines(12))), LAYOUT_DONE);
  // The page in progress is still ejected.
  EXPECT_EQ(DrawnTexts(), Slice(Lines(12), 0, 5));
  // The stop comes while the prompt after page 1 is open. Page 2 then ends without a line, which
  // makes the second page end.
  EXPECT_EQ(PageEnds(), 2);
}

TEST_F(LayoutPages, AStoppedCopyDrawsNothingButEjectsItsPage) {
  appstate.bStopped = TRUE;
  EXPECT_EQ(Run(PASS_PRINT, Join(Lines(3))), LAYOUT_DONE);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(PageEnds(), 1);
}

TEST_F(LayoutPages, AFailedPageEndStopsTheScanWithoutAPrompt) {
  // With manual feed, a page end that worked would have been followed by a prompt and a beep.
  appstate.bFanfold = FALSE;
  config.failEndPage = 1;
  EXPECT_EQ(Run(PASS_PRINT, Join(Lines(12))), LAYOUT_DONE);
  EXPECT_EQ(DrawnTexts(), Slice(Lines(12), 0, 5));
  EXPECT_EQ(Prompts(), 0);
  EXPECT_TRUE(test::TakeBeeps().empty());
}

TEST_F(LayoutPages, AnEmptyTextDrawsNothingAndEndsNoPage) {
  EXPECT_EQ(Run(PASS_PRINT, ""), LAYOUT_NOTEXT);
  EXPECT_EQ(Run(PASS_PREVIEW, ""), LAYOUT_NOTEXT);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(PageEnds(), 0);
}

TEST_F(LayoutPages, NoFontRecordDrawsNothingAndEndsNoPage) {
  struct Case {
    const char *what;
    bool table;
    WORD index;
  };
  for (const Case &c : {Case{"the table is gone", false, 0}, Case{"a fill count of 100", true, 100},
                        Case{"an index past the table", true, 0xFFFF}}) {
    SCOPED_TRACE(c.what);
    FONTRECORD *table = appstate.FONTTABLE;
    if (!c.table)
      appstate.FONTTABLE = nullptr;
    appstate.nCurFont = c.index;
    EXPECT_EQ(Run(PASS_PRINT, "text"), LAYOUT_NOFONT);
    EXPECT_EQ(Run(PASS_PREVIEW, "text"), LAYOUT_NOFONT);
    // Put back for the next case, which would otherwise run with no table and pass without testing
    // its index.
    appstate.FONTTABLE = table;
  }
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(PageEnds(), 0);
}

TEST_F(LayoutPages, WhileTheFontsCommandRunsItsRememberedFontIsUsed) {
  // nCurFont is then a fill count, here of a full table.
  appstate.bFontsBusy = TRUE;
  appstate.SavedFont = appstate.FONTTABLE[0];
  appstate.SavedFont.lfHeight = 12;
  // The two heights differ so that the drawn one tells which record was used: the remembered 12
  // comes out as 50.
  appstate.FONTTABLE[0].lfHeight = 48;
  appstate.nCurFont = FONTTABLE_RECORDS;
  EXPECT_EQ(Run(PASS_PRINT, "text"), LAYOUT_DONE);
  std::vector<testdrv::Call> calls = testdrv::Calls();
  auto drawn = std::find_if(calls.begin(), calls.end(), [](const testdrv::Call &c) {
    return c.kind == testdrv::CallKind::TabbedTextOut;
  });
  ASSERT_NE(drawn, calls.end());
  EXPECT_EQ(drawn->fontHeight, 50);
}

TEST_F(LayoutPages, SettingsChangedDuringARunApplyFromTheNextLineOrPage) {
  // The prompt's loop is where a suspended job lets the Layout dialog run.
  appstate.bFanfold = FALSE;
  autoAnswer = false;
  test::OnNextMessageBox([](HWND box) {
    appstate.nSpacing = 2;
    appstate.bFanfold = TRUE;
    appstate.nLeft = 1000; // margins hold for the whole run
    test::EndMessageBox(box, IDOK);
  });
  Run(PASS_PRINT, Join(Lines(16)));
  std::vector<DrawnPiece> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 16u);
  EXPECT_EQ(drawn[5], (DrawnPiece{MARGIN, 30, "line6"}));
  EXPECT_EQ(drawn[6], (DrawnPiece{MARGIN, 230, "line7"}));
  // Page 1 holds 5 lines. At double spacing lines fall at 30, 230 and 430, so the other 11 take
  // pages of 3, 3, 3 and 2, five in all.
  EXPECT_EQ(PageEnds(), 5);
  // The one prompt is the one that switched fanfold on; the later page ends ask for nothing.
  EXPECT_EQ(Prompts(), 1);
}

} // namespace
