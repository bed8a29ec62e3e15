// The preview painted into a real (offscreen) window with the test printer:
// a window whose procedure paints the preview, texts made as the text store
// makes them, and the ink read back from the window's image.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>

#include "drivers/test/test_driver.h"
#include "output/preview.h"
#include "output/printer.h"
#include "platform/api.h"
#include "platform/testing/seams.h"
#include "platform/user/backend_window.h"
#include "platform/user/window_internal.h"
#include "tests/support/temp_folder.h"

// A client area of a fifth of the page.
inline constexpr int CLIENT_WIDTH = 480;
inline constexpr int CLIENT_HEIGHT = 630;

inline LRESULT PreviewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
    FreePreviewState();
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

  // A new text, made before the old one goes, as the text store does.
  void SetText(const std::string &content) {
    HGLOBAL old = text_;
    text_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(content.size() + 1));
    char *p = static_cast<char *>(GlobalLock(text_));
    for (std::size_t i = 0; i < content.size(); ++i)
      p[i] = content[i] == '\n' ? '\0' : content[i];
    GlobalUnlock(text_);
    appstate.hText = text_;
    if (old)
      GlobalFree(old);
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

// A whole count of the current text in one pass over a printer context of
// its own, as a print run makes it, keeping index (when not null); its pages.
inline int CountFromTheStart(PAGEINDEX *index) {
  HDC printer = OpenPrinterDC();
  EXPECT_NE(printer, 0u);
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  SCANPOS count = {};
  EXPECT_EQ(CountPages(printer, &page, appstate.hText, &count, 0, index), LAYOUT_DONE);
  DeleteDC(printer);
  return count.nPage;
}

// Finishes the preview's count as the main loop would between messages;
// the number of slices it took.
inline int FinishCount(HWND hwnd) {
  int slices = 0;
  while (PreviewCountPending() && slices < 100000) {
    CountPreviewPages(hwnd);
    ++slices;
  }
  return slices;
}
