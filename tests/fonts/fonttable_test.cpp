// FONTFUNC over hand-made fonts: twips to points, widths by type, the fill
// count and its stop at 100 records.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "fonts/fonttable.h"

namespace {

class FontFuncTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = appstate;
    appstate.FONTTABLE = table_.data();
    appstate.nCurFont = 0;
  }
  void TearDown() override { appstate = saved_; }

  static LOGFONT Font(int height, int width, const char *face = "Face") {
    LOGFONT lf = {};
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWidth = static_cast<std::int16_t>(width);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
  }

  static int Report(const LOGFONT &lf, int type) { return FONTFUNC(&lf, nullptr, type, nullptr); }

  std::array<FONTRECORD, FONTTABLE_RECORDS> table_ = {};
  APPSTATE saved_;
};

struct ReportCase {
  int height, width, type;
  int points, widthPoints;
  WORD count;
};

TEST_F(FontFuncTest, StoresPointsAndKeepsWidthsOfRasterFontsOnly) {
  const ReportCase cases[] = {
      {250, 0, 2, 12, 0, 1},   // 12.5 points truncates
      {-250, 0, 2, -12, 0, 1}, // toward zero, not down
      {259, 0, 2, 12, 0, 1},      {-259, 0, 2, -12, 0, 1},
      {240, 200, 2, 12, 0, 1},  // a printer vector font has no width of its own
      {240, 200, 3, 12, 10, 1}, // a printer raster font keeps its width
      {240, -210, 3, 12, -10, 1}, {240, 200, 1, 12, 10, 0}, // GDI raster font: written, not counted
      {240, 200, 0, 12, 0, 0},                              // GDI vector font
      {32767, 0, 2, 1638, 0, 1},  {-32768, 0, 2, -1638, 0, 1},
  };
  for (const ReportCase &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.height << " twips, width " << c.width << ", type " << c.type);
    appstate.nCurFont = 0;
    LOGFONT lf = Font(c.height, c.width);
    EXPECT_EQ(Report(lf, c.type), 1);
    EXPECT_EQ(table_[0].lfHeight, c.points);
    EXPECT_EQ(table_[0].lfWidth, c.widthPoints);
    EXPECT_EQ(appstate.nCurFont, c.count);
  }
}

TEST_F(FontFuncTest, CopiesEveryOtherFieldAndTheFaceName) {
  LOGFONT lf = Font(240, 0, "Liberation Serif");
  lf.lfEscapement = 900;
  lf.lfOrientation = -900;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  lf.lfCharSet = 238;
  lf.lfOutPrecision = 3;
  lf.lfClipPrecision = 4;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x12;
  Report(lf, 2);
  const FONTRECORD &r = table_[0];
  EXPECT_EQ(r.lfEscapement, 900);
  EXPECT_EQ(r.lfOrientation, -900);
  EXPECT_EQ(r.lfWeight, 700);
  EXPECT_EQ(r.lfItalic, 1);
  EXPECT_EQ(r.lfUnderline, 1);
  EXPECT_EQ(r.lfStrikeOut, 1);
  EXPECT_EQ(r.lfCharSet, 238);
  EXPECT_EQ(r.lfOutPrecision, 3);
  EXPECT_EQ(r.lfClipPrecision, 4);
  EXPECT_EQ(r.lfQuality, 2);
  EXPECT_EQ(r.lfPitchAndFamily, 0x12);
  EXPECT_STREQ(r.lfFaceName, "Liberation Serif");
}

TEST_F(FontFuncTest, FaceNameWithoutItsNulIsCutToFitTheRecord) {
  LOGFONT lf = Font(240, 0);
  std::memset(lf.lfFaceName, 'x', LF_FACESIZE);
  Report(lf, 2);
  EXPECT_EQ(std::strlen(table_[0].lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST_F(FontFuncTest, GdiFontsAreOverwrittenByTheNextFont) {
  Report(Font(200, 0, "GDI vector"), 0);
  Report(Font(200, 0, "GDI raster"), 1);
  EXPECT_EQ(appstate.nCurFont, 0);
  EXPECT_STREQ(table_[0].lfFaceName, "GDI raster");
  Report(Font(200, 0, "Device"), 2);
  Report(Font(200, 0, "GDI again"), 1);
  EXPECT_EQ(appstate.nCurFont, 1);
  EXPECT_STREQ(table_[0].lfFaceName, "Device");
  // The slot past the last collected record holds the unkept font.
  EXPECT_STREQ(table_[1].lfFaceName, "GDI again");
}

TEST_F(FontFuncTest, StopsOnceTheTableHoldsOneHundredFonts) {
  for (int fonts : {100, 150}) {
    SCOPED_TRACE(fonts);
    appstate.nCurFont = 0;
    int calls = 0;
    int result = 1;
    for (int i = 0; i < fonts && result; ++i, ++calls)
      result = Report(Font(20 * (i + 1), 0), i % 2 ? 2 : 3);
    EXPECT_EQ(appstate.nCurFont, FONTTABLE_RECORDS);
    EXPECT_EQ(table_[99].lfHeight, 100);
    // The hundredth font is taken; the next one, if any, stops the listing.
    EXPECT_EQ(calls, fonts == 100 ? 100 : 101);
    EXPECT_EQ(result, fonts == 100 ? 1 : 0);
  }
}

TEST_F(FontFuncTest, AFullTableRefusesEveryTypeAndWritesNothing) {
  appstate.nCurFont = FONTTABLE_RECORDS;
  for (int type : {0, 1, 2, 3}) {
    EXPECT_EQ(Report(Font(400, 0), type), 0);
    EXPECT_EQ(appstate.nCurFont, FONTTABLE_RECORDS);
  }
  appstate.nCurFont = 0xFFFF; // compared unsigned
  EXPECT_EQ(Report(Font(400, 0), 2), 0);
  for (const FONTRECORD &r : table_)
    EXPECT_EQ(r.lfHeight, 0);
}

TEST_F(FontFuncTest, NoTableStopsTheListing) {
  appstate.FONTTABLE = nullptr;
  EXPECT_EQ(Report(Font(400, 0), 2), 0);
  EXPECT_EQ(appstate.nCurFont, 0);
}

} // namespace
