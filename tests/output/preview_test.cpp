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

namespace {

// A client area of a fifth of the page.
constexpr int CLIENT_WIDTH = 480;
constexpr int CLIENT_HEIGHT = 630;

LRESULT PreviewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT:
    return OnPaint(hwnd);
  case WM_SIZE:
    return OnSize(hwnd);
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

struct Ink {
  int inside = 0;  // dark pixels inside the margins
  int outside = 0; // and in the margins
  int right = 0;   // the rightmost dark column
};

class PreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = appstate;
    test::SetConfigFolder(folder_.path());
    UsePrinter("Test,TEST,TEST:");
    table_ = {};
    appstate.FONTTABLE = table_.data();
    appstate.nCurFont = 0;
    table_[0].lfHeight = 12;
    table_[0].lfWeight = FW_NORMAL;
    lstrcpy(table_[0].lfFaceName, "Liberation Sans");
    appstate.nLeft = appstate.nRight = 300;
    appstate.nTop = appstate.nBottom = 150;
    appstate.nColumns = 1;
    appstate.nSpacing = 1;
    appstate.hText = 0;
    appstate.rcClient = {};
    hwnd_ = CreatePreviewWindow();
    ASSERT_NE(hwnd_, 0u);
  }

  void TearDown() override {
    DestroyWindow(hwnd_);
    if (text_)
      GlobalFree(text_);
    appstate = saved_;
  }

  void UsePrinter(const std::string &device) {
    std::ofstream(folder_.File("system.ini"))
        << "[windows]\ndevice=" << device << "\n\n"
        << "[PDF Printer,PDF:]\nfolder=" << folder_.path() << "\n";
    ReadPrinterName();
  }

  HWND CreatePreviewWindow() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = PreviewWndProc;
    wc.hInstance = CreateInstance(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PreviewTest";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("PreviewTest", "Preview", WS_OVERLAPPEDWINDOW, 0, 0, CLIENT_WIDTH,
                             CLIENT_HEIGHT, 0, 0, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetClientSize(hwnd, CLIENT_WIDTH, CLIENT_HEIGHT);
    return hwnd;
  }

  static void SetClientSize(HWND hwnd, int width, int height) {
    RECT client, outer;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    MoveWindow(hwnd, outer.left, outer.top, outer.right - outer.left + width - client.right,
               outer.bottom - outer.top + height - client.bottom, TRUE);
    test::PumpMessages();
  }

  void SetText(const std::string &content) {
    text_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(content.size() + 1));
    char *p = static_cast<char *>(GlobalLock(text_));
    for (std::size_t i = 0; i < content.size(); ++i)
      p[i] = content[i] == '\n' ? '\0' : content[i];
    GlobalUnlock(text_);
    appstate.hText = text_;
  }

  void Repaint() {
    InvalidateRect(hwnd_, nullptr, TRUE);
    test::PumpMessages();
  }

  // Counts dark pixels of the client area's backing image inside and outside
  // the margins, given a pixel of slack for antialiasing.
  Ink ReadInk() {
    const internal::WindowRecord *rec = internal::LookupWindow(hwnd_);
    qt::Surface surface{};
    EXPECT_TRUE(rec && qt::NativeSurface(*rec, &surface));
    if (!surface.pixels)
      return {};
    RECT client;
    GetClientRect(hwnd_, &client);
    // The default margins (300 and 150 thousandths of an inch) on the
    // printer's page, scaled to the client area; with no printer, all ink
    // counts as outside.
    HDC printer = OpenPrinterDC();
    if (!printer)
      return CountInk(surface, client, 0, 0, 0, 0);
    double sx = static_cast<double>(client.right) / GetDeviceCaps(printer, HORZRES);
    double sy = static_cast<double>(client.bottom) / GetDeviceCaps(printer, VERTRES);
    double marginX = GetDeviceCaps(printer, LOGPIXELSX) * 0.3 * sx;
    double marginY = GetDeviceCaps(printer, LOGPIXELSY) * 0.15 * sy;
    DeleteDC(printer);
    int left = static_cast<int>(marginX) - 1, right = static_cast<int>(client.right - marginX) + 1;
    int top = static_cast<int>(marginY) - 1, bottom = static_cast<int>(client.bottom - marginY) + 1;
    return CountInk(surface, client, left, top, right, bottom);
  }

  static Ink CountInk(const qt::Surface &surface, const RECT &client, int left, int top, int right,
                      int bottom) {
    Ink ink;
    for (int y = 0; y < std::min<int>(surface.height, client.bottom); ++y) {
      const auto *row =
          reinterpret_cast<const std::uint32_t *>(surface.pixels + y * surface.stride);
      for (int x = 0; x < std::min<int>(surface.width, client.right); ++x) {
        std::uint32_t p = row[x];
        int gray = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        if (gray >= 128)
          continue;
        bool in = x >= left && x < right && y >= top && y < bottom;
        (in ? ink.inside : ink.outside) += 1;
        ink.right = std::max(ink.right, x);
      }
    }
    return ink;
  }

  static std::string Prose(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
      text += "Each line of this text holds words of several lengths, and it wraps "
              "inside the margins of the printed page, just as the printout does.\n";
    return text;
  }

  HWND hwnd_ = 0;
  TempFolder folder_;

private:
  std::array<FONTRECORD, FONTTABLE_RECORDS> table_ = {};
  APPSTATE saved_;
  HGLOBAL text_ = 0;
};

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

// Finishes the preview's count as the main loop would between messages;
// the number of slices it took.
int FinishCount(HWND hwnd) {
  int slices = 0;
  while (PreviewCountPending() && slices < 100000) {
    CountPreviewPages(hwnd);
    ++slices;
  }
  return slices;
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
  HDC printer = OpenPrinterDC();
  ASSERT_NE(printer, 0u);
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  SCANPOS whole = {};
  EXPECT_EQ(CountPages(printer, &page, appstate.hText, &whole, 0), LAYOUT_DONE);
  DeleteDC(printer);
  EXPECT_EQ(pages, whole.nPage);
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

  appstate.bHeader = FALSE;
  appstate.nSpacing = 3;
  Repaint();
  EXPECT_FALSE(PreviewCountPending()) << "no header, no count";
}

} // namespace
