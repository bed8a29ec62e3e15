// The preview painted into a real (offscreen) window with the test printer:
// ink inside the margins scaled to the client area, and none outside.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "drivers/test/test_driver.h"
#include "output/layout.h"
#include "output/preview.h"
#include "output/printer.h"
#include "platform/api.h"
#include "platform/internal/surface_dc.h"
#include "platform/testing/seams.h"
#include "platform/user/backend_window.h"
#include "platform/user/window_internal.h"
#include "tests/support/temp_folder.h"

#include "tests/output/preview_fixture.h"

namespace {

TEST_F(PreviewTest, ShowsTheFirstPageInsideTheMarginsScaledToTheWindow) {
  SetText(Prose(200));
  for (const char *device : {"Test,TEST,TEST:", "PDF Printer,PDF,PDF:"}) {
    SCOPED_TRACE(device);
    UsePrinter(device);
    Repaint();
    Ink ink = ReadInk();
    EXPECT_GT(ink.inside, 2000);
    EXPECT_EQ(ink.outside, 0);
    // The lines are wrapped to the page's width, so they reach across it.
    EXPECT_GT(ink.right, CLIENT_WIDTH * 3 / 4);
  }
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(appstate.rcClient.right, client.right);
  EXPECT_EQ(appstate.rcClient.bottom, client.bottom);
}

TEST_F(PreviewTest, ResizingRedrawsAtTheNewScale) {
  SetText(Prose(200));
  Repaint();
  int before = ReadInk().right;
  SetClientSize(hwnd_, CLIENT_WIDTH * 2, CLIENT_HEIGHT);
  test::PumpMessages();
  Ink ink = ReadInk();
  EXPECT_EQ(ink.outside, 0);
  EXPECT_GT(ink.right, before + CLIENT_WIDTH / 2);
}

TEST_F(PreviewTest, StaysBlankWithoutTextPrinterOrFont) {
  struct Case {
    const char *what;
    bool text;
    const char *device;
    bool table;
  };
  const Case cases[] = {
      {"no text", false, "Test,TEST,TEST:", true},
      {"a printer whose driver is missing", true, "Gone,NOSUCH,NONE:", true},
      {"no printer at all", true, "", true},
      {"no font table", true, "Test,TEST,TEST:", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    appstate.hText = 0;
    if (c.text)
      SetText(Prose(20));
    UsePrinter(c.device);
    FONTRECORD *table = appstate.FONTTABLE;
    if (!c.table)
      appstate.FONTTABLE = nullptr;
    Repaint();
    Ink ink = ReadInk();
    EXPECT_EQ(ink.inside + ink.outside, 0);
    appstate.FONTTABLE = table;
  }
}

TEST_F(PreviewTest, ATenMegabyteLineWithoutABreakFillsThePage) {
  SetText(std::string(10'000'000, 'x'));
  Repaint();
  Ink ink = ReadInk();
  EXPECT_GT(ink.inside, 10000);
  EXPECT_EQ(ink.outside, 0);
}

// Bold and italic runs of a proportional face are wider or narrower than
// its regular letters: each style takes the width it has on the printer,
// so a preview breaks its lines where the printed page does, whatever the
// window's shape.
TEST_F(PreviewTest, StyledLinesBreakInThePreviewWhereTheyBreakOnPaper) {
  ASSERT_TRUE(testdrv::Loaded());
  testdrv::Config config;
  config.coreMetrics = true;
  config.horzRes = 900;
  config.vertRes = 1000;
  config.logPixelsX = config.logPixelsY = 100;
  testdrv::Configure(config);
  UsePrinter("Test,TEST,TEST:");
  appstate.bHeader = FALSE;
  appstate.nLeft = appstate.nRight = appstate.nTop = appstate.nBottom = 500;
  // Lines that wrap three or four times, with runs of bold, italic and
  // both, which are as wide as several characters more or less than their
  // regular letters would be.
  std::string text;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j)
      text += "\x1B[1mBold WIDE words, more Bold WORDS\x1B[0m then \x1B[3mitalic ones\x1B[0m "
              "and plain ones \x1B[1;3mover and OVER again\x1B[0m, ";
    text += "line " + std::to_string(i) + "\n";
  }
  SetText(text);
  auto runs = [] {
    std::vector<std::string> texts;
    for (const test::GlyphRunRecord &run : test::TakeGlyphRuns())
      texts.push_back(run.text);
    return texts;
  };
  test::RecordGlyphRuns(true);
  // The page as the printer lays it out: pixel for pixel, the fonts' own
  // widths are the printer's.
  std::vector<std::uint32_t> pixels(900 * 1000);
  HDC paper =
      internal::CreateSurfaceDC(reinterpret_cast<BYTE *>(pixels.data()), 900, 1000, 900 * 4);
  HDC printer = OpenPrinterDC();
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  DeleteDC(printer);
  test::TakeGlyphRuns();
  LayoutText(paper, &page, appstate.hText, PASS_PREVIEW, 0, nullptr);
  DeleteDC(paper);
  std::vector<test::GlyphRunRecord> onPaper = test::TakeGlyphRuns();
  std::vector<std::string> printed;
  int lineStarts = 0;
  for (const test::GlyphRunRecord &run : onPaper) {
    printed.push_back(run.text);
    lineStarts += !run.x.empty() && run.x[0] < 60; // at the left margin, 50 pixels in
  }
  ASSERT_GT(lineStarts, 24) << "each of the 8 lines should wrap three times or more";
  // Windows of other shapes than the page's, where the screen's own widths
  // would be other widths.
  for (auto [width, height] : {std::pair{450, 333}, std::pair{300, 500}}) {
    SetClientSize(hwnd_, width, height);
    test::TakeGlyphRuns();
    Repaint();
    EXPECT_EQ(runs(), printed) << "a preview of " << width << " x " << height;
  }
  test::RecordGlyphRuns(false);
  testdrv::Reset();
}

TEST_F(PreviewTest, OpensAndClosesItsOwnPrinterContextForEachPaint) {
  ASSERT_TRUE(testdrv::Loaded());
  testdrv::Reset();
  SetText(Prose(3));
  Repaint();
  Repaint();
  int opens = 0;
  for (const testdrv::Call &c : testdrv::Calls())
    opens += c.kind == testdrv::CallKind::Open;
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

TEST_F(PreviewTest, TheHeadersPageCountRunsInSlicesAndRestartsOnAChange) {
  appstate.bHeader = TRUE;
  SetText(Prose(6000));
  Repaint();
  ASSERT_TRUE(PreviewCountPending()) << "a paint with the header starts the count";
  EXPECT_GT(FinishCount(hwnd_), 1) << "a long text is counted in more than one slice";
  ASSERT_TRUE(appstate.Preview.Count.bDone);
  int pages = appstate.Preview.Count.nPage;

  // The same count in one pass over the printer, as a print run makes it.
  EXPECT_EQ(pages, CountFromTheStart(nullptr));
  EXPECT_GT(pages, 10);

  // A repaint with nothing changed keeps the count.
  Repaint();
  EXPECT_FALSE(PreviewCountPending());

  struct Change {
    const char *what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"spacing", [] { appstate.nSpacing = 2; }},
      {"margin", [] { appstate.nTop = 500; }},
      {"font", [] { appstate.FONTTABLE[0].lfHeight = 20; }},
      {"text grown in place",
       [] {
         HGLOBAL grown =
             GlobalReAlloc(appstate.hText, GlobalSize(appstate.hText) + 10, GMEM_ZEROINIT);
         ASSERT_NE(grown, 0u);
       }},
  };
  for (const Change &c : changes) {
    SCOPED_TRACE(c.what);
    int before = appstate.Preview.Count.nPage;
    c.apply();
    Repaint();
    EXPECT_TRUE(PreviewCountPending());
    FinishCount(hwnd_);
    EXPECT_TRUE(appstate.Preview.Count.bDone);
    if (std::string(c.what) != "text grown in place") {
      EXPECT_NE(appstate.Preview.Count.nPage, before);
    }
  }

  // The count keeps each page's start for moving among pages: it runs
  // with the header off too.
  appstate.bHeader = FALSE;
  appstate.nSpacing = 3;
  Repaint();
  EXPECT_TRUE(PreviewCountPending()) << "the header off, still a count";
  FinishCount(hwnd_);
  EXPECT_TRUE(appstate.Preview.Count.bDone);
}

} // namespace
