// Surface contexts draw on the pixels they are given: text, fills and
// rectangles, in logical units.
#include <string>

#include "tests/platform/gdi_fixture.h"

namespace {

// Each test gets a fresh 400 x 300 pixel buffer and a device context made over that same memory,
// draws through the GDI calls, then reads the buffer back. Most checks count dark pixels, inside a
// box and in the whole image: when the two counts agree, nothing was drawn outside the box. Text
// positions are checked against metrics read from the same context, so they hold for whichever
// font is found.
class GdiSurface : public ::testing::Test {
protected:
  GdiSurface() : pixels(400, 300) {}
  void SetUp() override {
    hdc =
        internal::CreateSurfaceDC(pixels.Bytes(), pixels.Width(), pixels.Height(), pixels.Stride());
    ASSERT_NE(hdc, 0u);
  }
  void TearDown() override { DeleteDC(hdc); }
  Pixels pixels;
  HDC hdc = 0;
};

TEST_F(GdiSurface, RefusesPixelsThatDoNotFit) {
  EXPECT_EQ(internal::CreateSurfaceDC(nullptr, 10, 10, 40), 0u);
  EXPECT_EQ(internal::CreateSurfaceDC(pixels.Bytes(), 0, 10, 40), 0u);
  // Ten pixels of four bytes need a stride of at least 40, so 39 is one byte short.
  EXPECT_EQ(internal::CreateSurfaceDC(pixels.Bytes(), 10, 10, 39), 0u);
}

TEST_F(GdiSurface, CapsAreItsSizeAtScreenResolution) {
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 400);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 300);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
  EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
  EXPECT_EQ(Escape(hdc, STARTDOC, 3, "doc", nullptr), 0); // not a printer
}

TEST_F(GdiSurface, TextOutDrawsDarkPixelsInItsCell) {
  ScopedFont font(hdc, MakeFont("Arial", -40));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(hdc, &tm));
  const LONG width = LOWORD(GetTextExtent(hdc, "Hello", 5));
  ASSERT_TRUE(TextOut(hdc, 50, 60, "Hello", 5));
  // Width and height are measured with the font still selected; the extra column leaves room for
  // an edge pixel at the right.
  const int inside = pixels.DarkIn(50, 60, 50 + width + 1, 60 + tm.tmHeight);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(pixels.Dark(), inside);
}

TEST_F(GdiSurface, TextColourAndTransparentBackground) {
  PatBlt(hdc, 0, 0, 400, 300, 0x00000042); // black
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(255, 255, 255));
  ScopedFont font(hdc, MakeFont("Arial", -60));
  TextOut(hdc, 10, 10, "Ill", 3);
  // The whole image was dark before the text, so every pixel no longer dark is ink.
  const int white = pixels.Width() * pixels.Height() - pixels.Dark();
  EXPECT_GT(white, 100);
  // An opaque background fills the cell with the background colour.
  SetBkMode(hdc, OPAQUE);
  SetBkColor(hdc, RGB(255, 255, 255));
  SetTextColor(hdc, RGB(0, 0, 0));
  TextOut(hdc, 10, 150, "Ill", 3);
  // Two pixels in from the cell's corner at (10, 150), clear of the glyph: black from the first
  // fill unless the background was painted.
  EXPECT_EQ(pixels.At(12, 152), 0xFFFFFFFFu);
}

TEST_F(GdiSurface, TabsExpandToEightAverageWidthsFromTheOrigin) {
  ScopedFont font(hdc, MakeFont("Courier New", -20));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(hdc, &tm));
  SetBkMode(hdc, TRANSPARENT);
  const LONG extent = TabbedTextOut(hdc, 30, 10, "\tI", 2, 0, nullptr, 20);
  // Stops count from the origin 20, not from x = 30. With an average width of 12 the stop is 116,
  // and the extent, counted from x, is 116 + 12 - 30 = 98.
  const int stop = 20 + 8 * tm.tmAveCharWidth;
  EXPECT_GE(pixels.FirstDarkColumn(), stop);
  EXPECT_LE(pixels.FirstDarkColumn(), stop + tm.tmAveCharWidth);
  EXPECT_EQ(LOWORD(extent), stop + LOWORD(GetTextExtent(hdc, "I", 1)) - 30);
}

TEST_F(GdiSurface, PatBltFillsWithTheSelectedBrush) {
  PatBlt(hdc, 0, 0, 400, 300, PATCOPY); // the white stock brush
  EXPECT_EQ(pixels.Dark(), 0);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(hdc, black);
  ASSERT_TRUE(PatBlt(hdc, 10, 20, 30, 40, PATCOPY));
  EXPECT_EQ(pixels.Dark(), 30 * 40);
  EXPECT_EQ(pixels.DarkIn(10, 20, 40, 60), 30 * 40);
  // With a null brush the call still succeeds but paints nothing, so the count stays at 1200.
  SelectObject(hdc, GetStockObject(NULL_BRUSH));
  ASSERT_TRUE(PatBlt(hdc, 100, 100, 30, 30, PATCOPY));
  EXPECT_EQ(pixels.Dark(), 30 * 40);
  EXPECT_FALSE(PatBlt(hdc, 0, 0, 10, 10, 0x00CC0020)); // SRCCOPY has no source here
  SelectObject(hdc, old);
  DeleteObject(black);
}

TEST_F(GdiSurface, RectangleIsABorderOfThePenAroundTheBrush) {
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  ASSERT_TRUE(Rectangle(hdc, 10, 10, 110, 60));
  EXPECT_EQ(pixels.DarkIn(10, 10, 110, 11), 100); // top edge
  EXPECT_EQ(pixels.DarkIn(10, 59, 110, 60), 100); // bottom edge, inside the rectangle
  EXPECT_EQ(pixels.DarkIn(11, 11, 109, 59), 0);   // the white interior
  // The sides add 48 rows each, as the 50 rows include the two edges already counted: 296 in all.
  EXPECT_EQ(pixels.Dark(), 2 * 100 + 2 * 48);
}

// The preview's mapping: a printer page on a small window.
TEST_F(GdiSurface, AnisotropicMappingScalesDrawing) {
  SetMapMode(hdc, MM_ANISOTROPIC);
  // One pixel is 6 units across and 10.5 down, so (1200, 1575) lands on (200, 150) and 600 x 1050
  // units cover 100 x 100 pixels.
  SetWindowExt(hdc, 2400, 3150);
  SetViewportExt(hdc, 400, 300);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(hdc, black);
  PatBlt(hdc, 1200, 1575, 600, 1050, PATCOPY);
  EXPECT_EQ(pixels.DarkIn(200, 150, 300, 250), 100 * 100);
  EXPECT_EQ(pixels.Dark(), 100 * 100);
  SelectObject(hdc, old);
  DeleteObject(black);

  // The restored brush is the white one, so this wipes the black square before the text is
  // counted.
  PatBlt(hdc, 0, 0, 2400, 3150, PATCOPY);
  ScopedFont font(hdc, MakeFont("Arial", 300, 120));
  SetBkMode(hdc, TRANSPARENT);
  TextOut(hdc, 1200, 1575, "MMMM", 4);
  // A height of 300 units is about 29 pixels, so the text lies within rows 150 to 179.
  EXPECT_GT(pixels.DarkIn(200, 150, 300, 180), 100);
  EXPECT_EQ(pixels.DarkIn(0, 0, 200, 300), 0);
  EXPECT_EQ(pixels.DarkIn(0, 0, 400, 150), 0);
}

} // namespace
