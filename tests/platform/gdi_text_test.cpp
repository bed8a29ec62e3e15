// Measuring and drawing text on the test driver: counts are bytes, fits end
// on character boundaries, tabs measure as characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drivers/test/test_driver.h"
#include "platform/api.h"

namespace {

class GdiText : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testdrv::Loaded());
    testdrv::Reset();
    hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
    ASSERT_NE(hdc, 0u);
    LOGFONT lf{};
    lf.lfHeight = 20; // every character 10 pixels wide
    font = CreateFontIndirect(&lf);
    ASSERT_NE(SelectObject(hdc, font), 0u);
    testdrv::Reset();
  }
  void TearDown() override {
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(hdc);
  }
  HDC hdc = 0;
  HFONT font = 0;
};

TEST_F(GdiText, ExtentPacksWidthAndHeight) {
  EXPECT_EQ(GetTextExtent(hdc, "abc", 3), static_cast<DWORD>(MAKELONG(30, 20)));
  EXPECT_EQ(GetTextExtent(hdc, "a\tc", 3), static_cast<DWORD>(MAKELONG(30, 20)));
  EXPECT_EQ(GetTextExtent(hdc, "", 0), static_cast<DWORD>(MAKELONG(0, 20)));
  EXPECT_EQ(GetTextExtent(hdc, "abc", -1), 0u);
  EXPECT_EQ(GetTextExtent(hdc, nullptr, 3), 0u);
  // Wider than the low word holds: the widest there is, never narrow.
  const std::string wide(7000, 'x');
  EXPECT_EQ(LOWORD(GetTextExtent(hdc, wide.data(), 7000)), 0xFFFF);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint(hdc, wide.data(), 7000, &size));
  EXPECT_EQ(size.cx, 70000);
}

struct FitCase {
  const char *name;
  std::string text;
  int maxExtent;
  int fit;
  std::vector<int> widths;
};

// a, é (2 bytes), € (3 bytes); stray bytes are one character each.
const FitCase kFitCases[] = {
    {"ascii", "abcd", 25, 2, {10, 20}},
    {"all fits", "abcd", 40, 4, {10, 20, 30, 40}},
    {"nothing fits", "abcd", 9, 0, {}},
    {"two-byte",
     "a\xC3\xA9"
     "b",
     25,
     3,
     {10, 20, 20}},
    {"three-byte",
     "a\xE2\x82\xAC"
     "b",
     29,
     4,
     {10, 20, 20, 20}},
    {"stops before a split character",
     "a\xE2\x82\xAC"
     "b",
     15,
     1,
     {10}},
    {"latin-1 bytes", "\xE9\xE9\xE9", 25, 2, {10, 20}},
    {"truncated sequence",
     "\xE2\x82"
     "a",
     30,
     3,
     {10, 20, 30}},
    {"overlong form", "\xC0\xAF", 20, 2, {10, 20}},
    {"surrogate", "\xED\xA0\x80", 30, 3, {10, 20, 30}},
    {"tab", "a\tb", 30, 3, {10, 20, 30}},
};

class GdiTextFit : public GdiText, public ::testing::WithParamInterface<FitCase> {};

TEST_P(GdiTextFit, FitEndsOnACharacterBoundary) {
  const FitCase &c = GetParam();
  int fit = -1;
  std::vector<int> widths(c.text.size(), -1);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentExPoint(hdc, c.text.data(), static_cast<int>(c.text.size()), c.maxExtent,
                                   &fit, widths.data(), &size));
  EXPECT_EQ(fit, c.fit);
  widths.resize(static_cast<std::size_t>(fit));
  EXPECT_EQ(widths, c.widths);
  EXPECT_EQ(size.cx, c.widths.empty() ? 0 : c.widths.back());
  EXPECT_EQ(size.cy, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiTextFit, ::testing::ValuesIn(kFitCases), [](const auto &info) {
  std::string name = info.param.name;
  for (char &ch : name) {
    if (!isalnum(static_cast<unsigned char>(ch))) {
      ch = '_';
    }
  }
  return name;
});

TEST_F(GdiText, FitWithoutAFitPointerMeasuresTheWhole) {
  SIZE size{};
  ASSERT_TRUE(GetTextExtentExPoint(hdc, "abcdef", 6, 15, nullptr, nullptr, &size));
  EXPECT_EQ(size.cx, 60);
}

// The device measures a long line in growing pieces; the fit must come out
// the same as for a short one.
TEST_F(GdiText, FitOfAHugeLineFindsThePrefix) {
  const std::string line(10 * 1024 * 1024, 'x');
  int fit = 0;
  ASSERT_TRUE(GetTextExtentExPoint(hdc, line.data(), static_cast<int>(line.size()), 2000, &fit,
                                   nullptr, nullptr));
  EXPECT_EQ(fit, 200);
}

TEST_F(GdiText, TextOutAndTabbedTextOutAreRecorded) {
  EXPECT_TRUE(TextOut(hdc, 150, 160, "Hello, world", 5));
  const LONG extent = TabbedTextOut(hdc, 200, 300, "a\tb\xC3\xA9", 5, 0, nullptr, 150);
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, testdrv::CallKind::TextOut);
  EXPECT_EQ(calls[0].text, "Hello");
  EXPECT_EQ(calls[0].count, 5);
  EXPECT_EQ(calls[0].x, 150);
  EXPECT_EQ(calls[0].y, 160);
  EXPECT_EQ(calls[1].kind, testdrv::CallKind::TabbedTextOut);
  EXPECT_EQ(calls[1].text, "a\tb\xC3\xA9");
  EXPECT_EQ(calls[1].x, 200);
  EXPECT_EQ(calls[1].y, 300);
  EXPECT_EQ(calls[1].tabOrigin, 150);
  // Drawn expanded: "a" ends at 210, the tab goes to 150 + 8 * 10, then two
  // more characters.
  EXPECT_EQ(LOWORD(extent), 230 + 20 - 200);
  EXPECT_EQ(HIWORD(extent), 20);
}

// With tab stops of its own the core expands the tabs and draws the pieces.
TEST_F(GdiText, TabStopsAreExpandedByTheCore) {
  const int stops[] = {50};
  TabbedTextOut(hdc, 0, 0, "a\tb\tc", 5, 1, stops, 0);
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].text, "a");
  EXPECT_EQ(calls[0].x, 0);
  EXPECT_EQ(calls[1].text, "b");
  EXPECT_EQ(calls[1].x, 50);
  EXPECT_EQ(calls[2].text, "c");
  EXPECT_EQ(calls[2].x, 100);
}

// Tabs measured as TabbedTextOut draws a piece from its own start: stops
// relative to the start, whatever x the piece is drawn at.
TEST_F(GdiText, TabbedExtentExpandsTabsAsTheyAreDrawn) {
  struct Case {
    const char *text;
    std::vector<int> stops;
    int width;
  };
  const Case cases[] = {
      {"abc", {}, 30},
      {"a\tb", {}, 90},         // the default stop at eight widths, then "b"
      {"\t", {}, 80},           // a lone tab reaches the first stop
      {"abcdefgh\tb", {}, 170}, // a tab right at a stop goes on to the next
      {"a\t\tb", {}, 170},
      {"a\tb\tc", {50}, 110},       // one stop: its multiples
      {"a\tb\tc\td", {25, 60}, 90}, // past the last stop: the default stops
      {"", {}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const int n = static_cast<int>(std::strlen(c.text));
    const int count = static_cast<int>(c.stops.size());
    const DWORD extent = GetTabbedTextExtent(hdc, c.text, n, count, c.stops.data());
    EXPECT_EQ(LOWORD(extent), c.width);
    EXPECT_EQ(HIWORD(extent), 20);
    for (int x : {0, 333}) {
      const LONG drawn = TabbedTextOut(hdc, x, 0, c.text, n, count, c.stops.data(), x);
      EXPECT_EQ(LOWORD(drawn), c.width);
    }
  }
  EXPECT_EQ(GetTabbedTextExtent(hdc, "a", -1, 0, nullptr), 0u);
  EXPECT_EQ(GetTabbedTextExtent(hdc, nullptr, 2, 0, nullptr), 0u);
  EXPECT_EQ(GetTabbedTextExtent(0, "a", 1, 0, nullptr), 0u);
}

// With TA_RIGHT, x is where the text ends; its tabs count from its start.
TEST_F(GdiText, RightAlignedTextEndsAtX) {
  EXPECT_EQ(GetTextAlign(hdc), TA_LEFT);
  EXPECT_EQ(SetTextAlign(hdc, TA_RIGHT | TA_RTLREADING), TA_LEFT);
  EXPECT_EQ(GetTextAlign(hdc), TA_RIGHT | TA_RTLREADING);
  TextOut(hdc, 500, 10, "abc", 3);
  const LONG extent = TabbedTextOut(hdc, 900, 20, "a\tb", 3, 0, nullptr, 123);
  const int stops[] = {50};
  TabbedTextOut(hdc, 900, 30, "a\tb", 3, 1, stops, 0);
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].x, 470);
  EXPECT_EQ(LOWORD(extent), 90);
  EXPECT_EQ(calls[1].x, 810);
  EXPECT_EQ(calls[1].tabOrigin, 810);
  EXPECT_EQ(calls[2].x, 840); // "a" at 900 - 60, "b" at its stop 50 from there
  EXPECT_EQ(calls[3].x, 890);
  // Unknown bits are refused and change nothing.
  EXPECT_EQ(SetTextAlign(hdc, 6), GDI_ERROR);
  EXPECT_EQ(SetTextAlign(hdc, TA_LEFT), TA_RIGHT | TA_RTLREADING);
  EXPECT_EQ(SetTextAlign(0, TA_LEFT), GDI_ERROR);
}

TEST_F(GdiText, GetTextFaceCopiesWhatFits) {
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  LOGFONT lf{};
  std::strcpy(lf.lfFaceName, "Test Face");
  font = CreateFontIndirect(&lf);
  SelectObject(hdc, font);
  char face[LF_FACESIZE] = {};
  EXPECT_EQ(GetTextFace(hdc, sizeof face, face), 9);
  EXPECT_STREQ(face, "Test Face");
  char small[5] = {};
  EXPECT_EQ(GetTextFace(hdc, sizeof small, small), 4);
  EXPECT_STREQ(small, "Test");
  EXPECT_EQ(GetTextFace(hdc, 0, nullptr), 10);
}

} // namespace
