// The PDF printer's page: paper, orientation and resolution from its
// settings, else the system paper, with a quarter-inch border.
#include <fstream>

#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

// Checks the page measurements the driver reports for given settings and, where no paper is set,
// for the environment. The table cases write three keys and compare the whole geometry with
// worked-out numbers. The system paper tests need only the printable width at 300 dpi, which tells
// Letter (2400) from A4 (2330). Each reading opens a new device, so a change made between two
// readings takes effect.
struct GeometryCase {
  const char *name;
  const char *paper;
  const char *orientation;
  const char *resolution;
  int horzRes, vertRes, dpi;
  double paperWidthPt, paperHeightPt;
};

class PdfGeometry : public PdfDriverTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(PdfGeometry, PrintableAreaIsTheSheetLessTheBorder) {
  const GeometryCase &c = GetParam();
  setKey("paper", c.paper);
  setKey("orientation", c.orientation);
  setKey("resolution", c.resolution);
  const win::drv::Geometry g = geometry();
  // The expected sizes are the sheet less 18 points on each side, turned into pixels and cut to
  // whole ones. A4 at 300 dpi: (595.28 - 36) * 300 / 72 = 2330.33, so 2330; at 600 dpi 4660.67
  // gives 4660.
  EXPECT_EQ(g.horzRes, c.horzRes);
  EXPECT_EQ(g.vertRes, c.vertRes);
  EXPECT_EQ(g.logPixelsX, c.dpi);
  EXPECT_EQ(g.logPixelsY, c.dpi);
  EXPECT_NEAR(g.paperWidthPt, c.paperWidthPt, 0.01);
  EXPECT_NEAR(g.paperHeightPt, c.paperHeightPt, 0.01);
  EXPECT_DOUBLE_EQ(g.offsetLeftPt, 18);
  EXPECT_DOUBLE_EQ(g.offsetTopPt, 18);
  EXPECT_TRUE(g.textCaps & TC_SA_DOUBLE);
}

// The first field of each case becomes part of the test's name, so it has to be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Papers, PdfGeometry,
    ::testing::Values(
        GeometryCase{"LetterPortrait", "Letter", "portrait", "300", 2400, 3150, 300, 612, 792},
        GeometryCase{"A4Portrait", "A4", "portrait", "300", 2330, 3357, 300, 595.28, 841.89},
        GeometryCase{"LetterLandscape", "letter", "landscape", "300", 3150, 2400, 300, 792, 612},
        GeometryCase{"A4At600", "A4", "portrait", "600", 4660, 6715, 600, 595.28, 841.89},
        GeometryCase{"LegalAt150", "Legal", "portrait", "150", 1200, 2025, 150, 612, 1008},
        // Values that make no sense fall back to the defaults.
        GeometryCase{"BadOrientation", "Letter", "sideways", "0", 2400, 3150, 300, 612, 792},
        GeometryCase{"BadResolution", "Letter", "portrait", "many", 2400, 3150, 300, 612, 792}),
    [](const auto &info) { return std::string(info.param.name); });

class SystemPaper : public PdfDriverTest {
protected:
  void SetUp() override {
    PdfDriverTest::SetUp();
    for (const char *name : {"PAPERSIZE", "PAPERCONF", "LC_ALL", "LC_PAPER"}) {
      // The value is copied before unsetenv, after which the pointer may no longer be valid. A
      // variable that wasn't set gets no entry and so stays unset in the end.
      if (const char *v = std::getenv(name))
        saved_.emplace_back(name, v);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // All four are cleared before the saved ones return, or a variable that only the test had set
    // would leak into later tests.
    for (const char *name : {"PAPERSIZE", "PAPERCONF", "LC_ALL", "LC_PAPER"})
      unsetenv(name);
    for (const auto &[name, value] : saved_)
      setenv(name.c_str(), value.c_str(), 1);
    PdfDriverTest::TearDown();
  }
  std::string paperFile(const std::string &text) {
    const std::string path = (root_ / "papersize").string();
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is used. A second call replaces the contents.
    std::ofstream(path) << text;
    return path;
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SystemPaper, PapersizeVariableComesFirst) {
  setenv("PAPERSIZE", "letter", 1);
  // The two sources disagree on purpose: 2400 below can only come from the variable, as the file's
  // A4 would give 2330.
  setenv("PAPERCONF", paperFile("a4\n").c_str(), 1);
  EXPECT_EQ(geometry().horzRes, 2400);
}

TEST_F(SystemPaper, PaperFileSkipsComments) {
  setenv("PAPERCONF", paperFile("# the paper\n\n  letter\n").c_str(), 1);
  EXPECT_EQ(geometry().horzRes, 2400);
  setenv("PAPERCONF", paperFile("a4\n").c_str(), 1);
  EXPECT_EQ(geometry().horzRes, 2330);
}

TEST_F(SystemPaper, UnknownPaperFallsBackToTheLocale) {
  // The C locale's paper is A4.
  setenv("PAPERSIZE", "quarto-grande", 1);
  setenv("PAPERCONF", (root_ / "missing").c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(geometry().horzRes, 2330);
}

} // namespace
} // namespace drivertest
