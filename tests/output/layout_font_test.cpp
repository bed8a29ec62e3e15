// The font record in points made into a LOGFONT for the printer's resolution,
// and the font a run draws with.
#include "tests/output/layout_fixture.h"

#include <cstring>
#include <filesystem>

#include "platform/internal/instance.h"
#include "settings/profile.h"
#include "tests/support/temp_folder.h"

namespace {

struct SizeCase {
  int points, widthPoints, dpiY, dpiX;
  int height, width;
};

TEST(RealizeFontRecord, ScalesPointsToPixelsWithoutWrapping) {
  const SizeCase cases[] = {
      {67, 0, 300, 300, 279, 0},
      {67, 0, 600, 600, 558, 0}, // not -351, as a 16-bit product would give
      {-67, 0, 600, 600, -558, 0},
      {10, 10, 300, 600, 41, 83}, // each axis by its own resolution
      {-10, -10, 300, 300, -41, -41},
      {12, 1, 300, 300, 50, 4},             // truncated toward zero
      {5000, 5000, 600, 600, 32767, 32767}, // clamped into the record's range
      {-5000, 0, 600, 600, -32768, 0},
  };
  for (const SizeCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.dpiY << " dpi");
    FONTRECORD record = {};
    record.lfHeight = static_cast<std::int16_t>(c.points);
    record.lfWidth = static_cast<std::int16_t>(c.widthPoints);
    PAGEMETRICS page = {3000, 2400, c.dpiY, c.dpiX};
    LOGFONT lf;
    RealizeFontRecord(&record, &page, &lf);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWidth, c.width);
  }
}

TEST(RealizeFontRecord, CopiesTheOtherFieldsAndTheFaceName) {
  FONTRECORD record = {};
  record.lfHeight = 12;
  record.lfEscapement = 900;
  record.lfOrientation = 450;
  record.lfWeight = 700;
  record.lfItalic = 1;
  record.lfUnderline = 1;
  record.lfStrikeOut = 1;
  record.lfCharSet = 238;
  record.lfOutPrecision = 3;
  record.lfClipPrecision = 4;
  record.lfQuality = 2;
  record.lfPitchAndFamily = 34;
  std::memset(record.lfFaceName, 'A', LF_FACESIZE); // no NUL of its own
  PAGEMETRICS page = {3000, 2400, 300, 300};
  LOGFONT lf;
  RealizeFontRecord(&record, &page, &lf);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOrientation, 450);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 238);
  EXPECT_EQ(lf.lfOutPrecision, 3);
  EXPECT_EQ(lf.lfClipPrecision, 4);
  EXPECT_EQ(lf.lfQuality, 2);
  EXPECT_EQ(lf.lfPitchAndFamily, 34);
  EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
}

using LayoutFont = LayoutFixture;

TEST_F(LayoutFont, PrintUsesTheRecordsWidthAndPreviewThePrintersWidths) {
  // 10 points wide at 300 dpi is 41 pixels: a line holds 24 characters.
  appstate.FONTTABLE[0].lfWidth = 10;
  std::string line(30, 'w');
  Run(PASS_PRINT, line);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{line.substr(0, 24), line.substr(24)}));

  // A preview whose mapping halves x, as a narrow window does: in its
  // logical units its own fonts are twice as wide (100 pixels, 10 to a
  // line), unless they take the printer's widths (50 pixels, 20 to a line).
  appstate.FONTTABLE[0].lfWidth = 0;
  for (bool fromPrinter : {true, false}) {
    SCOPED_TRACE(fromPrinter ? "the printer's widths" : "the target's own widths");
    testdrv::Reset();
    testdrv::Configure(config);
    HDC printer = CreateDC("TEST", "Test", "TEST:", nullptr);
    HDC target = CreateDC("TEST", "Test", "TEST:", nullptr);
    SetMapMode(target, MM_ANISOTROPIC);
    SetWindowExt(target, 1060, 560);
    SetViewportExt(target, 530, 560);
    PAGEMETRICS page = {560, 1060, 300, 300};
    LayoutText(target, &page, Text(line), PASS_PREVIEW, fromPrinter ? printer : 0, nullptr);
    DeleteDC(target);
    DeleteDC(printer);
    std::vector<std::string> expected = {line.substr(0, 20), line.substr(20)};
    if (!fromPrinter)
      expected = {line.substr(0, 10), line.substr(10, 10), line.substr(20)};
    EXPECT_EQ(DrawnTexts(), expected);
  }
}

TEST_F(LayoutFont, TheProfilesHeightOrTenPointsWithoutOne) {
  static const char kIni[] = "KORVANEL.INI";
  static const RESOURCE entries[] = {{RT_STRING, MAKEINTRESOURCE(0), kIni, sizeof kIni}};
  static const RESOURCESCRIPT script = {entries, std::size(entries)};
  struct Case {
    const char *profile;
    int pixels; // at 300 dpi
  };
  const Case cases[] = {
      {nullptr, 41},                    // 10 points
      {"[Korvanel]\nheight=67\n", 279}, // stored, read as it stands
      {"[Korvanel]\nheight=10\n", 41},
  };
  TempFolder folder;
  test::SetConfigFolder(folder.path());
  appstate.hInst = internal::RegisterInstance(&script);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.profile ? c.profile : "no profile");
    testdrv::Reset();
    std::filesystem::remove(folder.File(kIni));
    if (c.profile)
      folder.Write(kIni, c.profile);
    ReadProfileSettings();
    appstate.nLeft = appstate.nRight = appstate.nTop = appstate.nBottom = 100;
    config.vertRes = 3000;
    Run(PASS_PRINT, "one\ntwo");
    std::vector<DrawnPiece> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].y - drawn[0].y, c.pixels) << "the line advance";
    for (const testdrv::Call &call : testdrv::Calls()) {
      if (call.kind == testdrv::CallKind::TabbedTextOut) {
        EXPECT_EQ(call.fontHeight, c.pixels);
      }
    }
  }
  test::SetConfigFolder("");
}

} // namespace
