// EnumFonts: the printer's own fonts, in the context's logical units.
#include <string>
#include <vector>

#include "tests/platform/gdi_fixture.h"

namespace {

// The structures are held by value, so they can still be examined after the enumeration that
// passed them has ended.
struct Seen {
  LOGFONT lf;
  TEXTMETRIC tm;
  int type;
};

struct Collector {
  std::vector<Seen> fonts;
  // A size never equals -1, so by default the enumeration runs to its end.
  int stopAfter = -1;
};

// EnumFonts hands its last argument through as data, which is how the Collector gets here. The
// font is stored before the count is compared, so stopAfter = 3 keeps three fonts and returns 0 on
// the third.
int Collect(const LOGFONT *lf, const TEXTMETRIC *tm, int type, LPVOID data) {
  auto *c = static_cast<Collector *>(data);
  c->fonts.push_back({*lf, *tm, type});
  return static_cast<int>(c->fonts.size()) == c->stopAfter ? 0 : 1;
}

std::vector<std::string> Faces(const Collector &c) {
  std::vector<std::string> faces;
  for (const Seen &s : c.fonts) {
    faces.push_back(s.lf.lfFaceName);
  }
  return faces;
}

// Each test opens its own context in hdc, and TearDown deletes it before the driver is reset. A
// test that deletes the context itself must set hdc back to 0.
class GdiEnumFonts : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(testdrv::Loaded()); }
  void TearDown() override {
    if (hdc) {
      DeleteDC(hdc);
    }
    testdrv::Reset();
  }
  HDC hdc = 0;
};

TEST_F(GdiEnumFonts, FamiliesInTwipsAlphabeticallyAsDeviceVectorFonts) {
  hdc = OpenRealFontPrinter(300);
  ASSERT_NE(hdc, 0u);
  SetMapMode(hdc, MM_TWIPS);
  Collector c;
  // The result is the callback's last return value: 1 after a full run, 0 when Collect stopped it.
  EXPECT_EQ(EnumFonts(hdc, nullptr, Collect, &c), 1);
  EXPECT_EQ(Faces(c),
            (std::vector<std::string>{"DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Sans Mono",
                                      "DejaVu Serif", "Liberation Mono", "Liberation Sans",
                                      "Liberation Sans Narrow", "Liberation Serif"}));
  for (const Seen &s : c.fonts) {
    SCOPED_TRACE(s.lf.lfFaceName);
    EXPECT_EQ(s.type, DEVICE_FONTTYPE);
    // A twip is a twentieth of a point, so 12 points are 240.
    EXPECT_EQ(s.lf.lfHeight, 240); // 12 points
    // One pixel at 300 dpi is 1440 / 300 = 4.8 twips, so the tolerance of 5 allows for rounding by
    // a single pixel.
    EXPECT_NEAR(s.tm.tmHeight, 240, 5);
    EXPECT_EQ(s.lf.lfWidth, s.tm.tmAveCharWidth);
    EXPECT_EQ(s.lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(s.lf.lfItalic, 0);
  }
  // The same list again, in the same order.
  Collector again;
  EnumFonts(hdc, nullptr, Collect, &again);
  EXPECT_EQ(Faces(again), Faces(c));
}

TEST_F(GdiEnumFonts, EveryStyleOfAFace) {
  hdc = OpenRealFontPrinter(300);
  SetMapMode(hdc, MM_TWIPS);
  Collector c;
  EnumFonts(hdc, "Liberation Sans", Collect, &c);
  // This is an ASSERT because the loop below indexes four fonts.
  ASSERT_EQ(c.fonts.size(), 4u);
  // Each pair is weight and italic: regular, bold, italic, bold italic, in the order they must
  // arrive.
  const int expected[4][2] = {{400, 0}, {700, 0}, {400, 1}, {700, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(c.fonts[i].lf.lfFaceName, "Liberation Sans");
    EXPECT_EQ(c.fonts[i].lf.lfWeight, expected[i][0]);
    EXPECT_EQ(c.fonts[i].lf.lfItalic, expected[i][1]);
    EXPECT_EQ(c.fonts[i].tm.tmWeight, expected[i][0]);
  }
  Collector none;
  // With an unknown face the callback is not called at all; no substitute is offered.
  EnumFonts(hdc, "No Such Face", Collect, &none);
  EXPECT_TRUE(none.fonts.empty());
}

TEST_F(GdiEnumFonts, StopsWhenTheCallbackReturnsZero) {
  hdc = OpenRealFontPrinter(300);
  Collector c;
  c.stopAfter = 3;
  EXPECT_EQ(EnumFonts(hdc, nullptr, Collect, &c), 0);
  EXPECT_EQ(c.fonts.size(), 3u);
  // No map mode is set here, so the 12 points come out as 12 / 72 * 300 = 50 pixels, the same
  // height as the 240 twips above.
  EXPECT_EQ(c.fonts[0].lf.lfHeight, 50); // MM_TEXT: device pixels
}

// The driver's own list, converted to the context's units, with its types.
TEST_F(GdiEnumFonts, TheDriversListWithItsTypes) {
  testdrv::Reset();
  testdrv::Config config;
  auto font = [](const char *face, int height, int width, int type) {
    return testdrv::Font{MakeFont(face, height, width), type};
  };
  config.fonts = {font("Raster", 50, 25, RASTER_FONTTYPE | DEVICE_FONTTYPE),
                  font("Vector", 100, 40, DEVICE_FONTTYPE), font("Screen", 50, 20, 0),
                  font("ScreenRaster", 25, 10, RASTER_FONTTYPE)};
  // The fonts have to be configured before CreateDC opens the context that will list them.
  testdrv::Configure(config);
  hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
  ASSERT_NE(hdc, 0u);
  SetMapMode(hdc, MM_TWIPS);
  Collector c;
  EnumFonts(hdc, nullptr, Collect, &c);
  ASSERT_EQ(c.fonts.size(), 4u);
  // The driver's order is kept, not sorted by name as the real fonts are.
  EXPECT_EQ(Faces(c), (std::vector<std::string>{"Raster", "Vector", "Screen", "ScreenRaster"}));
  // The type is a set of flags, raster 1 and device 2, so a font with both reports 3 and a plain
  // one 0.
  EXPECT_EQ(c.fonts[0].type, 3);
  EXPECT_EQ(c.fonts[1].type, 2);
  EXPECT_EQ(c.fonts[2].type, 0);
  EXPECT_EQ(c.fonts[3].type, 1);
  // The driver gives sizes in pixels, and each is worth 4.8 twips here: 50 becomes 240, 25 becomes
  // 120, 100 becomes 480 and 40 becomes 192.
  EXPECT_EQ(c.fonts[0].lf.lfHeight, 240);
  EXPECT_EQ(c.fonts[0].lf.lfWidth, 120);
  EXPECT_EQ(c.fonts[1].lf.lfHeight, 480);
  EXPECT_EQ(c.fonts[1].tm.tmHeight, 480);
  EXPECT_EQ(c.fonts[1].tm.tmAveCharWidth, 192);

  Collector two;
  two.stopAfter = 2;
  EXPECT_EQ(EnumFonts(hdc, nullptr, Collect, &two), 0);
  EXPECT_EQ(two.fonts.size(), 2u);
}

TEST_F(GdiEnumFonts, RefusesAStaleContextOrNoCallback) {
  hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
  Collector c;
  // The context is still valid here, so the 0 is due to the missing callback alone.
  EXPECT_EQ(EnumFonts(hdc, nullptr, nullptr, &c), 0);
  DeleteDC(hdc);
  EXPECT_EQ(EnumFonts(hdc, nullptr, Collect, &c), 0);
  // The context is already deleted, and a zero handle keeps TearDown from deleting it again.
  hdc = 0;
  EXPECT_TRUE(c.fonts.empty());
}

} // namespace
