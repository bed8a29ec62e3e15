// Mapping modes: every measuring and drawing function works in logical
// units, on the test driver's device pixels.
#include <gtest/gtest.h>

#include "drivers/test/test_driver.h"
#include "platform/api.h"

namespace {

// Checks the conversion between logical units and the device pixels that reach the test driver. A
// test sets the mapping first, then selects a font through UseFont, whose sizes are logical.
// Measurements are read back in logical units; for drawing, the driver's record is cleared, the
// call is made, and the recorded positions and sizes are compared in pixels. TearDown puts the
// stock font back before it deletes the test's font and the context.
class GdiMapping : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testdrv::Loaded());
    testdrv::Reset();
    hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
    ASSERT_NE(hdc, 0u);
  }
  void TearDown() override {
    // Zero in tests that select no font of their own.
    if (font) {
      SelectObject(hdc, GetStockObject(SYSTEM_FONT));
      DeleteObject(font);
    }
    DeleteDC(hdc);
  }
  // Meant for one call in a test, as font keeps a single handle for TearDown to delete. A width of
  // 0 leaves the average width to the font.
  void UseFont(int height, int width = 0) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWidth = static_cast<std::int16_t>(width);
    font = CreateFontIndirect(&lf);
    ASSERT_NE(SelectObject(hdc, font), 0u);
  }
  HDC hdc = 0;
  HFONT font = 0;
};

TEST_F(GdiMapping, SetMapModeReturnsTheEarlierMode) {
  EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
  EXPECT_EQ(SetMapMode(hdc, MM_TWIPS), MM_TEXT);
  EXPECT_EQ(SetMapMode(hdc, MM_ANISOTROPIC), MM_TWIPS);
  EXPECT_EQ(SetMapMode(hdc, MM_TEXT), MM_ANISOTROPIC);
  // An unknown mode returns 0 and leaves the current one, as the next line confirms.
  EXPECT_EQ(SetMapMode(hdc, 42), 0);
  EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
}

TEST_F(GdiMapping, ExtentsAreFixedOutsideAnisotropic) {
  EXPECT_EQ(SetWindowExt(hdc, 10, 10), 0u);
  SetMapMode(hdc, MM_TWIPS);
  EXPECT_EQ(SetViewportExt(hdc, 10, 10), 0u);
  SetMapMode(hdc, MM_ANISOTROPIC);
  // It starts from the twips extents, and refuses a zero extent.
  EXPECT_EQ(SetWindowExt(hdc, 2400, 3150), static_cast<DWORD>(MAKELONG(1440, 1440)));
  EXPECT_EQ(SetWindowExt(hdc, 0, 5), 0u);
  // The earlier viewport is one inch at 300 dpi, negative in y because twips count upwards; as a
  // 16-bit word -300 is 65236.
  EXPECT_EQ(SetViewportExt(hdc, 800, 600), static_cast<DWORD>(MAKELONG(300, WORD(-300))));
}

TEST_F(GdiMapping, TwipsMetricsAndExtents) {
  SetMapMode(hdc, MM_TWIPS);
  UseFont(240); // 50 device pixels
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(hdc, &tm));
  EXPECT_EQ(tm.tmHeight, 240);
  // The 50 pixel font has characters 25 pixels wide, and 25 * 1440 / 300 = 120 twips.
  EXPECT_EQ(tm.tmAveCharWidth, 120);
  EXPECT_EQ(GetTextExtent(hdc, "abcd", 4), static_cast<DWORD>(MAKELONG(480, 240)));
  testdrv::Reset();
  TextOut(hdc, 1440, -2880, "a", 1); // one inch right, two down
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 300);
  EXPECT_EQ(calls[0].y, 600);
}

// The preview's mapping: a 2400 x 3150 page on a quarter-size window.
TEST_F(GdiMapping, AnisotropicScalesExtentsAndPositions) {
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExt(hdc, 2400, 3150);
  SetViewportExt(hdc, 600, 1575); // x by 1/4, y by 1/2
  UseFont(100, 40);               // 50 x 10 device pixels
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(hdc, &tm));
  EXPECT_EQ(tm.tmHeight, 100);
  EXPECT_EQ(tm.tmAveCharWidth, 40);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint(hdc, "abcde", 5, &size));
  EXPECT_EQ(size.cx, 200);
  EXPECT_EQ(size.cy, 100);
  testdrv::Reset();
  TabbedTextOut(hdc, 400, 1000, "ab", 2, 0, nullptr, 400);
  PatBlt(hdc, 0, 0, 2400, 3150, PATCOPY);
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].x, 100);
  EXPECT_EQ(calls[0].y, 500);
  // The tab origin is converted like an x position: 400 / 4 = 100.
  EXPECT_EQ(calls[0].tabOrigin, 100);
  EXPECT_EQ(calls[0].fontHeight, 50);
  EXPECT_EQ(calls[1].width, 600);
  EXPECT_EQ(calls[1].height, 1575);
}

TEST_F(GdiMapping, OriginsShiftPositions) {
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExt(hdc, 2, 2);
  SetViewportExt(hdc, 1, 1);
  SetWindowOrg(hdc, 100, 100);
  SetViewportOrg(hdc, 10, 20);
  UseFont(40);
  testdrv::Reset();
  TextOut(hdc, 300, 500, "a", 1);
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 1u);
  // The window origin is subtracted before scaling and the viewport origin added after: (300 -
  // 100) / 2 + 10 = 110, and (500 - 100) / 2 + 20 = 220 in y.
  EXPECT_EQ(calls[0].x, 110);
  EXPECT_EQ(calls[0].y, 220);
}

} // namespace
