// A whole enumeration pass over the test printer, as the Fonts command runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "drivers/test/test_driver.h"
#include "fonts/fonttable.h"

namespace {

testdrv::Font DriverFont(const char *face, int heightPx, int widthPx, int type) {
  testdrv::Font f = {};
  f.lf.lfHeight = static_cast<std::int16_t>(heightPx);
  f.lf.lfWidth = static_cast<std::int16_t>(widthPx);
  f.lf.lfWeight = FW_NORMAL;
  std::strncpy(f.lf.lfFaceName, face, LF_FACESIZE - 1);
  f.type = type;
  return f;
}

TEST(FontTablePass, CollectsThePrintersOwnFontsInPointsInTheirOrder) {
  ASSERT_TRUE(testdrv::Loaded());
  testdrv::Reset();
  testdrv::Config config;
  config.fonts = {
      DriverFont("Raster", 50, 25, RASTER_FONTTYPE | DEVICE_FONTTYPE), // 12 by 6 points
      DriverFont("GDI Vector", 100, 0, 0),
      DriverFont("Vector", 100, 40, DEVICE_FONTTYPE), // 24 points, no width kept
      DriverFont("GDI Raster", 50, 25, RASTER_FONTTYPE),
  };
  testdrv::Configure(config);
  APPSTATE saved = appstate;
  std::array<FONTRECORD, FONTTABLE_RECORDS> table = {};
  appstate.FONTTABLE = table.data();
  appstate.nCurFont = 0;

  HDC printer = CreateDC("TEST", "Test", "TEST:", nullptr);
  ASSERT_NE(printer, 0u);
  SetMapMode(printer, MM_TWIPS);
  EnumFonts(printer, nullptr, FONTFUNC, nullptr);
  DeleteDC(printer);

  EXPECT_EQ(appstate.nCurFont, 2);
  EXPECT_STREQ(table[0].lfFaceName, "Raster");
  EXPECT_EQ(std::abs(table[0].lfHeight), 12);
  EXPECT_EQ(table[0].lfWidth, 6);
  EXPECT_STREQ(table[1].lfFaceName, "Vector");
  EXPECT_EQ(std::abs(table[1].lfHeight), 24);
  EXPECT_EQ(table[1].lfWidth, 0);
  // The GDI font reported last was written past the collected records.
  EXPECT_STREQ(table[2].lfFaceName, "GDI Raster");
  appstate = saved;
}

} // namespace
