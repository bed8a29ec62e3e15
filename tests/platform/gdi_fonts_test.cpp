// The core's fonts: matching, metrics and measuring with the tests' own
// fonts (Liberation and DejaVu).
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/gdi_fixture.h"

namespace {

// Checks how logical fonts resolve to real outline faces, and what their metrics and text widths
// come to in device pixels. The fixture opens a printer context at 300 dpi before a test and
// deletes it afterwards. A test selects a font through ScopedFont, then reads the realised face
// back through GetTextFace, GetTextMetrics or the extent functions. Fonts that must be compared,
// or that belong to a window surface, sit in inner blocks, so that one is gone before the next is
// selected or its context is deleted.
class GdiFonts : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testdrv::Loaded());
    printer = OpenRealFontPrinter(300);
    ASSERT_NE(printer, 0u);
  }
  void TearDown() override {
    DeleteDC(printer);
    testdrv::Reset();
  }
  static std::string Face(HDC hdc) {
    // Zeroed first, so a call that writes nothing yields an empty string.
    char face[LF_FACESIZE] = {};
    GetTextFace(hdc, sizeof face, face);
    return face;
  }
  // A failed call is recorded without ending the test, and the zeroed size then normally gives a
  // width of 0.
  static LONG Width(HDC hdc, const std::string &text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint(hdc, text.data(), static_cast<int>(text.size()), &size));
    return size.cx;
  }
  // Stays zero if SetUp stops early; gtest still runs TearDown then, so DeleteDC can be handed
  // this zero.
  HDC printer = 0;
};

// One request and the face it must resolve to; the pitch and family matter in the table where the
// name is empty.
struct FaceCase {
  const char *asked;
  BYTE pitchAndFamily;
  const char *expected;
};

TEST_F(GdiFonts, FacesResolveToTheirMetricCompatibleOrGenericFaces) {
  const FaceCase cases[] = {
      {"Arial", 0, "Liberation Sans"},
      {"arial", 0, "Liberation Sans"},
      {"Times New Roman", 0, "Liberation Serif"},
      {"Courier New", 0, "Liberation Mono"},
      {"DejaVu Serif", 0, "DejaVu Serif"},
      {"", 0, "DejaVu Sans"},
      {"", 0x31 /* fixed pitch, modern */, "DejaVu Sans Mono"},
      {"No Such Face", 0, "DejaVu Sans"},
  };
  for (const FaceCase &c : cases) {
    SCOPED_TRACE(c.asked);
    LOGFONT lf = MakeFont(c.asked, 50);
    lf.lfPitchAndFamily = c.pitchAndFamily;
    ScopedFont font(printer, lf);
    // Without this check a refused font would leave the previous face selected, and Face would
    // report that one.
    ASSERT_TRUE(font.Selected());
    EXPECT_EQ(Face(printer), c.expected);
  }
}

// 67 points at 600 dpi: 558 pixels, as the cell height or as the em.
TEST_F(GdiFonts, LargeHeightsAtHighResolution) {
  // The 600 dpi context takes the place of the fixture's own, which has to be deleted here because
  // TearDown deletes just the one left in printer.
  DeleteDC(printer);
  printer = OpenRealFontPrinter(600);
  TEXTMETRIC tm{};
  {
    // A positive height asks for the whole cell, ascent plus descent, so tmHeight itself must come
    // to 558, give or take a pixel of rounding.
    ScopedFont font(printer, MakeFont("Arial", 558));
    ASSERT_TRUE(GetTextMetrics(printer, &tm));
    EXPECT_NEAR(tm.tmHeight, 558, 1);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmInternalLeading, 0);
  }
  {
    // A negative height asks for the em, which is the cell height less the internal leading.
    ScopedFont font(printer, MakeFont("Arial", -558));
    ASSERT_TRUE(GetTextMetrics(printer, &tm));
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 558, 1);
  }
}

TEST_F(GdiFonts, MetricsOfLiberationSans) {
  // With an em of 100 pixels the face's figures read directly as pixels: 0.905 em is 90.5, rounded
  // to 91, and 0.212 em gives 21. The cell is then 112 high, which leaves 112 - 100 = 12 of
  // internal leading.
  ScopedFont font(printer, MakeFont("Arial", -100));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(printer, &tm));
  // Arial's own figures: ascent 0.905 em, descent 0.212 em, line gap 0.033
  // em, weighted lowercase average 0.441 em.
  EXPECT_EQ(tm.tmAscent, 91);
  EXPECT_EQ(tm.tmDescent, 21);
  EXPECT_EQ(tm.tmInternalLeading, 12);
  EXPECT_EQ(tm.tmExternalLeading, 3);
  EXPECT_NEAR(tm.tmAveCharWidth, 44, 1);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_EQ(tm.tmItalic, 0);
  // The mask drops the family in the high four bits. Bit 0x01 means variable pitch when set, the
  // reverse of what its Windows name TMPF_FIXED_PITCH suggests.
  EXPECT_EQ(tm.tmPitchAndFamily & 0x0F, 0x01 | 0x02 | 0x04 | 0x08); // variable, vector, TT, device
}

TEST_F(GdiFonts, DefaultHeightIsTwelvePointsOnTheDevice) {
  ScopedFont font(printer, MakeFont("Arial", 0));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(printer, &tm));
  // Height 0 selects the default, taken as an em: 12 * 300 / 72 = 50 pixels.
  EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 50, 1);
}

// Unhinted: no advance is rounded to a whole pixel on its own.
TEST_F(GdiFonts, WidthsScaleLinearlyWithTheSize) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  LONG small = 0, large = 0;
  {
    // The explicit average widths, 9 here and 90 below, keep the horizontal scale at exactly one
    // to ten. Left to the face, each average would be rounded to whole pixels by itself and the
    // ratio would drift.
    ScopedFont font(printer, MakeFont("Arial", -20, 9));
    small = Width(printer, text);
  }
  {
    ScopedFont font(printer, MakeFont("Arial", -200, 90));
    large = Width(printer, text);
  }
  // Half a pixel of rounding in the small width becomes 5 once multiplied by ten.
  EXPECT_NEAR(large, 10 * small, 5);
  // Two zero widths would satisfy the comparison above.
  EXPECT_GT(small, 0);
}

TEST_F(GdiFonts, AWidthStretchesTheFaceToThatAverage) {
  // A cell of 50 has an em of about 45 and a natural average width near 20, so asking for 40
  // roughly doubles the width while the height must stay as it was.
  ScopedFont font(printer, MakeFont("Arial", 50, 40));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(printer, &tm));
  EXPECT_EQ(tm.tmAveCharWidth, 40);
  EXPECT_NEAR(tm.tmHeight, 50, 1);
}

// The preview measures on the window what the printer will print: the same
// logical page, the printer font's height and average width.
TEST_F(GdiFonts, PrinterAndPreviewBreakLinesAlike) {
  const std::vector<std::string> lines = {
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
      "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud",
      "Ölçü, Größe, taille, \xE2\x82\xAC 12,50 \xE2\x80\x94 na\xC3\xAFve caf\xC3\xA9 "
      "r\xC3\xA9sum\xC3\xA9 "
      "with accents and a few more words to make the line long enough to break",
      "Latin-1 bytes \xE9t\xE9 \xE0 la plage, and a long tail of ordinary words after them",
      std::string(300, 'W'),
  };
  for (int points : {8, 12, 31}) {
    SCOPED_TRACE(points);
    // Integer division gives 33, 50 and 129 pixels for the three sizes.
    const int height = points * 300 / 72;
    ScopedFont onPrinter(printer, MakeFont("Times New Roman", height));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(printer, &tm));

    // The window scales the page by uneven, different factors, about 0.255 across and 0.145 down,
    // so rounding in device pixels would show up as different line breaks.
    Pixels pixels(613, 457);
    HDC screen =
        internal::CreateSurfaceDC(pixels.Bytes(), pixels.Width(), pixels.Height(), pixels.Stride());
    ASSERT_NE(screen, 0u);
    // The mode has to be set first, as window and viewport extents can be changed only in the
    // anisotropic mode.
    SetMapMode(screen, MM_ANISOTROPIC);
    SetWindowExt(screen, 2400, 3150);
    SetViewportExt(screen, pixels.Width(), pixels.Height());
    {
      // Takes the average width measured on the printer, so the printer's metrics must be read
      // before this font is made.
      ScopedFont onScreen(screen, MakeFont("Times New Roman", height, tm.tmAveCharWidth));
      for (const std::string &line : lines) {
        for (int available : {300, 1000, 1777, 2250}) {
          int fitPrinter = 0, fitScreen = 0;
          // One entry for each byte. Both start as zeros, so entries that neither call writes
          // still compare equal.
          std::vector<int> widthsPrinter(line.size()), widthsScreen(line.size());
          const int n = static_cast<int>(line.size());
          GetTextExtentExPoint(printer, line.data(), n, available, &fitPrinter,
                               widthsPrinter.data(), nullptr);
          GetTextExtentExPoint(screen, line.data(), n, available, &fitScreen, widthsScreen.data(),
                               nullptr);
          EXPECT_EQ(fitPrinter, fitScreen) << line.substr(0, 20) << " in " << available;
          EXPECT_EQ(widthsPrinter, widthsScreen);
        }
      }
    }
    DeleteDC(screen);
  }
}

// A character the face lacks comes from a face that has it, with that face's
// advance; a face that has it keeps its own.
TEST_F(GdiFonts, MissingCharactersComeFromAFallbackFace) {
  const std::string snowman = "\xE2\x98\x83"; // in DejaVu Sans, not in Liberation Sans
  const std::string arrow = "\xE2\x86\x92";   // in both
  LONG fromFallback = 0, fromDejaVu = 0, arrowLiberation = 0, arrowDejaVu = 0;
  {
    ScopedFont font(printer, MakeFont("Arial", -100));
    fromFallback = Width(printer, snowman);
    arrowLiberation = Width(printer, arrow);
  }
  {
    ScopedFont font(printer, MakeFont("DejaVu Sans", -100));
    fromDejaVu = Width(printer, snowman);
    arrowDejaVu = Width(printer, arrow);
  }
  // Within the rounding of each face's average width to whole pixels.
  EXPECT_NEAR(fromFallback, fromDejaVu, 1);
  // Had the arrow also been taken from DejaVu Sans under Arial, the two widths would agree.
  EXPECT_NE(arrowLiberation, arrowDejaVu);
}

// Bytes that are not UTF-8 are Windows-1252 characters.
TEST_F(GdiFonts, StrayBytesMeasureAsWindows1252) {
  ScopedFont font(printer, MakeFont("Arial", -100));
  EXPECT_EQ(Width(printer, "\x80"), Width(printer, "\xE2\x82\xAC")); // euro sign
  EXPECT_EQ(Width(printer, "\xE9"), Width(printer, "\xC3\xA9"));     // e acute
  // 0x93 and 0x94 are the curly double quotes U+201C and U+201D in Windows-1252.
  EXPECT_EQ(Width(printer, "\x93q\x94"), Width(printer, "\xE2\x80\x9Cq\xE2\x80\x9D"));
  // A plain extent knows no tab stops and gives a tab the width of a space.
  EXPECT_EQ(Width(printer, "\t"), Width(printer, " "));
}

// Every limit lands the fit on a character boundary, with the prefix widths
// of the characters repeated over their bytes.
TEST_F(GdiFonts, FitOnRealFontsEndsOnCharacterBoundaries) {
  ScopedFont font(printer, MakeFont("Arial", -40));
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE9z";
  // Byte offsets between characters of 1, 2, 3, 4, 1 and 1 bytes. The lone 0xE9 counts as one
  // character because no continuation byte follows it.
  const std::vector<std::size_t> boundaries = {0, 1, 3, 6, 10, 11, 12};
  const int n = static_cast<int>(text.size());
  const LONG whole = Width(printer, text);
  for (int limit = 0; limit <= whole; ++limit) {
    // -1 is not a boundary, so a call that leaves fit unwritten fails the search below.
    int fit = -1;
    std::vector<int> widths(text.size(), -1);
    ASSERT_TRUE(GetTextExtentExPoint(printer, text.data(), n, limit, &fit, widths.data(), nullptr));
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), static_cast<std::size_t>(fit)),
              boundaries.end())
        << "limit " << limit << " fit " << fit;
    for (int i = 0; i < fit; ++i) {
      // Finds the end of the character that holds byte i. Bytes 3 to 5 are the euro sign, so each
      // of them gives 6 and must carry the width of the first 6 bytes.
      const std::size_t end =
          *std::upper_bound(boundaries.begin(), boundaries.end(), static_cast<std::size_t>(i));
      EXPECT_EQ(widths[i], Width(printer, text.substr(0, end)));
      EXPECT_LE(widths[i], limit);
    }
  }
}

TEST_F(GdiFonts, BoldAndItalicAreRealised) {
  TEXTMETRIC regular{}, bold{}, italic{};
  LONG regularWidth = 0, boldWidth = 0;
  {
    ScopedFont font(printer, MakeFont("Arial", -100));
    GetTextMetrics(printer, &regular);
    regularWidth = Width(printer, "abcdefghij");
  }
  {
    ScopedFont font(printer, MakeFont("Arial", -100, 0, FW_BOLD));
    GetTextMetrics(printer, &bold);
    boldWidth = Width(printer, "abcdefghij");
  }
  {
    ScopedFont font(printer, MakeFont("Arial", -100, 0, FW_NORMAL, true));
    GetTextMetrics(printer, &italic);
  }
  EXPECT_EQ(regular.tmWeight, FW_NORMAL);
  EXPECT_EQ(bold.tmWeight, FW_BOLD);
  // The metrics could merely echo the request; wider text shows that bold advances are really
  // used.
  EXPECT_GT(boldWidth, regularWidth);
  EXPECT_EQ(italic.tmItalic, 1);
}

// On real fonts too, the tabbed extent is the width TabbedTextOut draws.
TEST_F(GdiFonts, TabbedExtentIsTheDrawnWidth) {
  Pixels pixels(400, 100);
  HDC screen =
      internal::CreateSurfaceDC(pixels.Bytes(), pixels.Width(), pixels.Height(), pixels.Stride());
  ASSERT_NE(screen, 0u);
  {
    ScopedFont font(screen, MakeFont("Arial", -16));
    const int stops[] = {100};
    // Covers tabs between words, leading tabs in a row, no tab, and a column wider than the stop
    // at 100.
    for (const char *text : {"Name\tSize\tDate", "\t\tx", "no tabs", "W\tWWWWWWWWWWWW\t."}) {
      SCOPED_TRACE(text);
      const int n = static_cast<int>(std::strlen(text));
      // The tab origin equals the x the text is drawn at, so stops count from the start of the
      // text, as they do in the extent, which takes no position. The low word of both results is
      // the width.
      EXPECT_EQ(LOWORD(GetTabbedTextExtent(screen, text, n, 0, nullptr)),
                LOWORD(TabbedTextOut(screen, 37, 10, text, n, 0, nullptr, 37)));
      EXPECT_EQ(LOWORD(GetTabbedTextExtent(screen, text, n, 1, stops)),
                LOWORD(TabbedTextOut(screen, 5, 50, text, n, 1, stops, 5)));
    }
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(screen, "no tabs", 7, 0, nullptr)),
              LOWORD(GetTextExtent(screen, "no tabs", 7)));
  }
  DeleteDC(screen);
}

} // namespace
