// Handles of contexts and objects: stale, bogus and stock handles are
// refused, SelectObject hands back what it replaced.
#include <gtest/gtest.h>

#include <cstring>

#include "drivers/test/test_driver.h"
#include "platform/api.h"

namespace {

// Checks which handles the core accepts and how long an object lives once it is selected, shared
// or deleted. The fixture resets the test driver and opens one printer context for a test, and
// tests that need a stale or second context create their own. Font fills the LOGFONT that the
// tests turn into objects with CreateFontIndirect. Refusal shows in the return value, mostly zero
// or false, and later calls confirm that the context kept its earlier state.
LOGFONT Font(int height, const char *face = "") {
  LOGFONT lf{};
  lf.lfHeight = static_cast<std::int16_t>(height);
  // Copying at most LF_FACESIZE - 1 bytes into the zeroed structure keeps the name terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

class GdiHandles : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testdrv::Loaded());
    testdrv::Reset();
    hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
    ASSERT_NE(hdc, 0u);
  }
  void TearDown() override { DeleteDC(hdc); }
  HDC hdc = 0;
};

TEST_F(GdiHandles, StaleContextIsRefusedEverywhere) {
  HDC stale = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
  ASSERT_TRUE(DeleteDC(stale));
  TEXTMETRIC tm{};
  SIZE size{};
  EXPECT_FALSE(DeleteDC(stale));
  EXPECT_EQ(GetDeviceCaps(stale, HORZRES), 0);
  EXPECT_EQ(SelectObject(stale, GetStockObject(SYSTEM_FONT)), 0u);
  EXPECT_FALSE(GetTextMetrics(stale, &tm));
  EXPECT_EQ(GetTextExtent(stale, "abc", 3), 0u);
  EXPECT_FALSE(GetTextExtentPoint(stale, "abc", 3, &size));
  EXPECT_FALSE(TextOut(stale, 0, 0, "abc", 3));
  EXPECT_EQ(SetMapMode(stale, MM_TWIPS), 0);
  // A failed escape returns zero or a negative code, and either is accepted here.
  EXPECT_LT(Escape(stale, STARTDOC, 1, "x", nullptr), 1);
  // A handle that was never issued, and an object handle used as a context.
  EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(0xD001FFFF, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(GetStockObject(WHITE_BRUSH), HORZRES), 0);
}

TEST_F(GdiHandles, SelectObjectReturnsTheReplacedObjectOfItsKind) {
  const LOGFONT lf = Font(40);
  HFONT font = CreateFontIndirect(&lf);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  ASSERT_NE(font, 0u);
  ASSERT_NE(brush, 0u);
  ASSERT_NE(pen, 0u);
  // A new context starts with the stock system font, white brush and black pen, so the first
  // selection of each kind hands those back.
  EXPECT_EQ(SelectObject(hdc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(hdc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(hdc, pen), GetStockObject(BLACK_PEN));
  // Putting the stock objects back returns the test's own handles and frees them, so the deletions
  // below act on objects no longer in use.
  EXPECT_EQ(SelectObject(hdc, GetStockObject(SYSTEM_FONT)), font);
  EXPECT_EQ(SelectObject(hdc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(GdiHandles, StaleAndBogusObjectsAreRefused) {
  const LOGFONT lf = Font(40);
  HFONT font = CreateFontIndirect(&lf);
  ASSERT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(SelectObject(hdc, font), 0u);
  EXPECT_EQ(SelectObject(hdc, 0), 0u);
  EXPECT_EQ(SelectObject(hdc, 0xB001FFFF), 0u);
  EXPECT_EQ(SelectObject(hdc, hdc), 0u); // a context is not an object
  EXPECT_FALSE(DeleteObject(hdc));
  EXPECT_EQ(CreateFontIndirect(nullptr), 0u);
  // An index below the range and one beyond it are both refused.
  EXPECT_EQ(GetStockObject(-1), 0u);
  EXPECT_EQ(GetStockObject(999), 0u);
}

// Slots are reused, handles are not: a stale handle keeps failing while
// thousands of objects come and go.
TEST_F(GdiHandles, AStaleHandleNeverNamesALaterObject) {
  const LOGFONT lf = Font(40);
  HFONT stale = CreateFontIndirect(&lf);
  ASSERT_TRUE(DeleteObject(stale));
  // Each round frees its object before the next is made, which gives the slot of the stale handle
  // many chances to be used again.
  for (int i = 0; i < 5000; ++i) {
    HFONT font = CreateFontIndirect(&lf);
    ASSERT_NE(font, 0u);
    ASSERT_NE(font, stale);
    ASSERT_TRUE(DeleteObject(font));
  }
  EXPECT_EQ(SelectObject(hdc, stale), 0u);
  EXPECT_FALSE(DeleteObject(stale));
}

TEST_F(GdiHandles, StockObjectsAreSharedAndNeverDeleted) {
  for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                    BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    SCOPED_TRACE(index);
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, 0u);
    EXPECT_EQ(GetStockObject(index), stock);
    EXPECT_FALSE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(index), stock);
    // The stock object must still be selectable after the refused deletion. The result is nonzero
    // because the context already holds an object of the same kind to hand back.
    EXPECT_NE(SelectObject(hdc, stock), 0u);
  }
}

// A font deleted while selected stays usable by that context until it is
// selected out; its handle is retired at once.
TEST_F(GdiHandles, DeletingASelectedFontWaitsForItsDeselection) {
  const LOGFONT lf = Font(40);
  HFONT font = CreateFontIndirect(&lf);
  ASSERT_NE(SelectObject(hdc, font), 0u);
  EXPECT_TRUE(DeleteObject(font));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(hdc, &tm));
  EXPECT_EQ(tm.tmHeight, 40);
  // The test driver's characters are half as wide as the font is high, so four of them take 4 * 20
  // = 80.
  EXPECT_EQ(LOWORD(GetTextExtent(hdc, "abcd", 4)), 80);
  // The retired handle can't be selected again, and the refusal leaves the font in place, as the
  // next call shows by returning it.
  EXPECT_EQ(SelectObject(hdc, font), 0u);
  EXPECT_EQ(SelectObject(hdc, GetStockObject(SYSTEM_FONT)), font);
  ASSERT_TRUE(GetTextMetrics(hdc, &tm));
  // The system font is 30 high, not 40, so the deleted font is really out of the context.
  EXPECT_EQ(tm.tmHeight, 30);
}

// Each context realises the font in its own device pixels.
TEST_F(GdiHandles, ContextsRealiseTheSameFontIndependently) {
  HDC other = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
  SetMapMode(other, MM_TWIPS);
  const LOGFONT lf = Font(240);
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(hdc, font);
  SelectObject(other, font);
  // Clears the record so that it holds just the two TextOut calls below.
  testdrv::Reset();
  TextOut(hdc, 0, 0, "a", 1);
  TextOut(other, 0, 0, "a", 1);
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].fontHeight, 240);
  EXPECT_EQ(calls[1].fontHeight, 50); // 240 twips at 300 dpi
  EXPECT_TRUE(DeleteDC(other));
  // The font is deleted only after both contexts have let go of it: the other by its deletion,
  // this one by taking the stock font back.
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(font));
}

} // namespace
