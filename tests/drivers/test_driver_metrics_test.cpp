// The test driver's fixed metrics, which layout tests count on to the pixel.
#include <gtest/gtest.h>

#include "drivers/test/test_driver.h"
#include "platform/api.h"

namespace {

struct MetricsCase {
  int lfHeight;
  int lfWidth;
  LONG height;
  LONG ascent;
  LONG width;
};

const MetricsCase kCases[] = {
    {0, 0, 30, 24, 15},      // the default
    {50, 0, 50, 40, 25},     // positive: the cell
    {-50, 0, 50, 40, 25},    // negative: the same here
    {279, 0, 279, 224, 139}, // odd: integer halves
    {558, 0, 558, 447, 279}, // 67 points at 600 dpi
    {40, 7, 40, 32, 7},      // a width of its own
    {40, -7, 40, 32, 7},
};

TEST(TestDriverMetrics, HeightsAndWidthsFollowTheFont) {
  ASSERT_TRUE(testdrv::Loaded());
  testdrv::Reset();
  HDC hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
  ASSERT_NE(hdc, 0u);
  for (const MetricsCase &c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.lfHeight << " x " << c.lfWidth);
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(c.lfHeight);
    lf.lfWidth = static_cast<std::int16_t>(c.lfWidth);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(tm.tmHeight, c.height);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.height - c.ascent);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, c.width);
    EXPECT_EQ(tm.tmMaxCharWidth, c.width);
    // Letters, spaces, tabs and a two-byte character: one width each.
    EXPECT_EQ(LOWORD(GetTextExtent(hdc, "a \t\xC3\xA9", 5)), 4 * c.width);
    SelectObject(hdc, old);
    DeleteObject(font);
  }
  DeleteDC(hdc);
}

} // namespace
