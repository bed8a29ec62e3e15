// A print job through the GDI core onto the PDF printer, read back from the
// file with poppler's tools.
#include <cstdio>
#include <cstring>
#include <sstream>

#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Prints through the GDI calls an application makes, then reads the finished PDF back with command
// line tools. The fixture holds one device context with a 12 point serif font selected, and each
// test runs its own job on it: STARTDOC, text, NEWFRAME for every page, ENDDOC. The file is looked
// at only after ENDDOC, in the output folder of the base fixture.
class PdfGdiJob : public PdfDriverTest {
protected:
  void SetUp() override {
    PdfDriverTest::SetUp();
    // The paper is written before the context is created, so that the context starts out with A4.
    setKey("paper", "A4");
    hdc_ = CreateDC("PDF", "PDF Printer", "PDF:", nullptr);
    ASSERT_NE(hdc_, 0u);
    LOGFONT lf{};
    lf.lfHeight = -50; // 12 points at 300 dpi
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Liberation Serif");
    font_ = CreateFontIndirect(&lf);
    ASSERT_NE(font_, 0u);
    // The previous font is kept so that TearDown can select it again: a font should not be deleted
    // while a context still has it selected.
    old_ = SelectObject(hdc_, font_);
  }
  void TearDown() override {
    if (hdc_) {
      SelectObject(hdc_, old_);
      DeleteDC(hdc_);
    }
    if (font_)
      DeleteObject(font_);
    // The base comes last because it removes the root and restores the environment, which the
    // context may still need until it is deleted.
    PdfDriverTest::TearDown();
  }
  void line(int y, const char *text) { EXPECT_TRUE(TextOut(hdc_, 0, y, text, std::strlen(text))); }

  HDC hdc_ = 0;
  HFONT font_ = 0;
  HGDIOBJ old_ = 0;
};

TEST_F(PdfGdiJob, PagesHoldTheLinesInReadingOrderWithEmbeddedFonts) {
  const char name[] = "minutes.txt";
  ASSERT_GT(Escape(hdc_, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr), 0);
  line(0, "First line of the first page");
  // The lines are 60 units apart and the font is 50 high, so they don't overlap. The last
  // character takes two bytes, and line() passes a length in bytes.
  line(60, "Second line, caf\xc3\xa9");
  ASSERT_GT(Escape(hdc_, NEWFRAME, 0, nullptr, nullptr), 0);
  // A4 has 3357 printable rows at 300 dpi, so a line starting at 3000 still fits on the page.
  line(3000, "Last line near the bottom");
  ASSERT_GT(Escape(hdc_, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(hdc_, ENDDOC, 0, nullptr, nullptr), 0);

  ASSERT_THAT(outputFiles(), ElementsAre("minutes.txt.pdf"));
  const std::string pdf = Quoted((out_ / "minutes.txt.pdf").string());
  const std::string info = Shell("pdfinfo " + pdf);
  EXPECT_THAT(info, HasSubstr("Title:           minutes.txt\n"));
  EXPECT_THAT(info, HasSubstr("Pages:           2\n"));
  EXPECT_THAT(info, HasSubstr("Page size:       595.276 x 841.89 pts (A4)"));

  // Every font is embedded as a subset: "emb" and "sub" are both "yes".
  const std::string fonts = Shell("pdffonts " + pdf);
  EXPECT_THAT(fonts, HasSubstr("LiberationSerif"));
  std::istringstream rows(fonts);
  std::string row;
  int fontRows = 0;
  while (std::getline(rows, row)) {
    if (row.find("LiberationSerif") == std::string::npos)
      continue;
    ++fontRows;
    // The columns matched from the row's end are embedded, subset, has a Unicode map (either
    // answer will do), then the object number and its generation, 0.
    EXPECT_THAT(row, ::testing::ContainsRegex("yes +yes +(yes|no) +[0-9]+ +0 *$")) << row;
  }
  EXPECT_GE(fontRows, 1);

  // The options -f and -l pick a single page, so a line that landed on the wrong page shows up.
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(Shell("pdftotext -f 1 -l 1 " + pdf + " -"),
            "First line of the first page\nSecond line, caf\xc3\xa9\n\n\f");
  EXPECT_EQ(Shell("pdftotext -f 2 -l 2 " + pdf + " -"), "Last line near the bottom\n\n\f");
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

// Characters that no face has draw the missing-glyph box; the PDF's text for
// each box is the character itself. A ligature and a right-to-left line give
// their characters back in logical order too.
TEST_F(PdfGdiJob, TextComesBackWhateverItsGlyphsAre) {
  ASSERT_GT(Escape(hdc_, STARTDOC, 5, "kinds", nullptr), 0);
  const char *const lines[] = {
      "flag \xf0\x9f\x87\xab\xf0\x9f\x87\xb7 and \xe2\x98\x83",
      "office affinity",
      "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d",
  };
  int y = 0;
  for (const char *text : lines) {
    line(y, text);
    y += 60;
  }
  ASSERT_GT(Escape(hdc_, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(hdc_, ENDDOC, 0, nullptr, nullptr), 0);
  const std::string text = Shell("pdftotext " + Quoted((out_ / "kinds.pdf").string()) + " -");
  for (const char *expected : lines)
    EXPECT_THAT(text, HasSubstr(expected)) << text;
  EXPECT_THAT(text, Not(HasSubstr("\xef\xbf\xbd"))) << "no U+FFFD";
  // qpdf's own output is discarded, so the shell's echo of the exit status is all that comes back;
  // 0 means neither errors nor warnings.
  EXPECT_EQ(
      Shell("qpdf --check " + Quoted((out_ / "kinds.pdf").string()) + " >/dev/null 2>&1; echo $?"),
      "0\n");
}

TEST_F(PdfGdiJob, TextSitsInsideTheQuarterInchBorder) {
  const char name[] = "corner";
  ASSERT_GT(Escape(hdc_, STARTDOC, 6, name, nullptr), 0);
  line(0, "Corner");
  ASSERT_GT(Escape(hdc_, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(hdc_, ENDDOC, 0, nullptr, nullptr), 0);
  // The word's box starts at the printable area's corner: 18 points in.
  const std::string box =
      Shell("pdftotext -bbox " + Quoted((out_ / "corner.pdf").string()) + " - | grep Corner");
  double xMin = 0, yMin = 0;
  // The blank that opens the format skips the indentation of the line. Both numbers must be read,
  // or the box is shown as the failure text.
  ASSERT_EQ(std::sscanf(box.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin), 2) << box;
  EXPECT_NEAR(xMin, 18, 1.5);
  EXPECT_NEAR(yMin, 18, 3);
}

TEST_F(PdfGdiJob, AbortProcedureAnsweringZeroLeavesNoFile) {
  // A lambda converts to a plain function pointer only if it captures nothing, so the counter is
  // static. It is reset here in case the test runs more than once in a process.
  static int calls = 0;
  calls = 0;
  // The first query gets 1 and every later one 0, so the job is cancelled at the second.
  const ABORTPROC stop = [](HDC, int) -> BOOL { return ++calls < 2; };
  ASSERT_GT(Escape(hdc_, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(stop), nullptr), 0);
  ASSERT_GT(Escape(hdc_, STARTDOC, 4, "gone", nullptr), 0);
  line(0, "never printed");
  EXPECT_LT(Escape(hdc_, NEWFRAME, 0, nullptr, nullptr), 1);
  TextOut(hdc_, 0, 0, "nor this", 8); // the job is gone: drawing may fail
  EXPECT_LT(Escape(hdc_, NEWFRAME, 0, nullptr, nullptr), 1);
  // The result is left unchecked, since the job is already cancelled; what counts is that both
  // folders are empty afterwards.
  Escape(hdc_, ENDDOC, 0, nullptr, nullptr);
  EXPECT_THAT(outputFiles(), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

} // namespace
} // namespace drivertest
