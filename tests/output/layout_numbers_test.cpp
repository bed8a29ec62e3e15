// Line numbers: each numbered source line's number right-aligned in a
// gutter at the left of each column, as wide as the widest number and two
// average characters; the text moves right by the gutter.
#include "tests/output/layout_fixture.h"

namespace {

using LayoutNumbers = LayoutFixture;

struct NumbersCase {
  const char *what;
  // The interval between numbered lines: 1 numbers every line, 5 every fifth, 0 none.
  int numbers;
  int columns;
  std::string text;
  // Positions start again at the top on each page, so two pages can hold the same coordinates;
  // pageEnds tells how many pages the list covers.
  std::vector<DrawnPiece> drawn; // every page, numbers and text in the order drawn
  int pageEnds;
};

// Characters are 50 pixels wide: a gutter of one digit is 150 pixels, of
// two 200, its number ending 100 pixels (two characters) before the text.
TEST_F(LayoutNumbers, NumbersSitInAGutterAtTheLeftOfEachColumn) {
  // With one digit the text starts at 30 + 150 = 180. With ten lines it starts at 230, "10" at 30
  // and single digits at 80. The second column begins at 560, its text at 710. The gutter also
  // narrows the text: 850 pixels hold 17 characters, so the long line breaks after "cccc". A
  // number makes a blank line something to draw, so after a full page it gets a page, which a
  // blank line without one at the end of the text does not. With every 20th line numbered and only
  // two lines, no number appears and no gutter is taken.
  const NumbersCase cases[] = {
      {"every line",
       1,
       1,
       "one\ntwo\nthree\n",
       {{30, 30, "1"},
        {180, 30, "one"},
        {30, 130, "2"},
        {180, 130, "two"},
        {30, 230, "3"},
        {180, 230, "three"}},
       1},
      {"the widest number sets the gutter for every line",
       1,
       1,
       Join(Lines(10)),
       {{80, 30, "1"},  {230, 30, "line1"},  {80, 130, "2"},  {230, 130, "line2"},
        {80, 230, "3"}, {230, 230, "line3"}, {80, 330, "4"},  {230, 330, "line4"},
        {80, 430, "5"}, {230, 430, "line5"}, {80, 30, "6"},   {230, 30, "line6"},
        {80, 130, "7"}, {230, 130, "line7"}, {80, 230, "8"},  {230, 230, "line8"},
        {80, 330, "9"}, {230, 330, "line9"}, {30, 430, "10"}, {230, 430, "line10"}},
       2},
      {"every 5th line, blank lines counted and numbered",
       5,
       1,
       "l1\nl2\nl3\nl4\n\nl6\nl7\nl8\nl9\nl10\nl11\n",
       {{230, 30, "l1"},
        {230, 130, "l2"},
        {230, 230, "l3"},
        {230, 330, "l4"},
        {80, 430, "5"},
        {230, 30, "l6"},
        {230, 130, "l7"},
        {230, 230, "l8"},
        {230, 330, "l9"},
        {30, 430, "10"},
        {230, 430, "l10"},
        {230, 30, "l11"}},
       3},
      {"the pieces that continue a long line get no number",
       1,
       1,
       "aaaa bbbb cccc dddd eeee ffff\nend\n",
       {{30, 30, "1"},
        {180, 30, "aaaa bbbb cccc"},
        {180, 130, "dddd eeee ffff"},
        {30, 230, "2"},
        {180, 230, "end"}},
       1},
      {"the second column has a gutter of its own",
       1,
       2,
       Join(Lines(6)),
       {{30, 30, "1"},
        {180, 30, "line1"},
        {30, 130, "2"},
        {180, 130, "line2"},
        {30, 230, "3"},
        {180, 230, "line3"},
        {30, 330, "4"},
        {180, 330, "line4"},
        {30, 430, "5"},
        {180, 430, "line5"},
        {560, 30, "6"},
        {710, 30, "line6"}},
       1},
      {"a numbered blank line after a full page is drawn on a page of its own",
       1,
       1,
       Join(Lines(5)) + "\n",
       {{30, 30, "1"},
        {180, 30, "line1"},
        {30, 130, "2"},
        {180, 130, "line2"},
        {30, 230, "3"},
        {180, 230, "line3"},
        {30, 330, "4"},
        {180, 330, "line4"},
        {30, 430, "5"},
        {180, 430, "line5"},
        {30, 30, "6"}},
       2},
      {"no line reaches the first number: no gutter",
       20,
       1,
       "one\ntwo\n",
       {{30, 30, "one"}, {30, 130, "two"}},
       1},
      {"none", 0, 1, "one\n", {{30, 30, "one"}}, 1},
  };
  for (const NumbersCase &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    appstate.nNumbers = c.numbers;
    appstate.nColumns = c.columns;
    EXPECT_EQ(Run(PASS_PRINT, c.text), LAYOUT_DONE);
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_EQ(PageEnds(), c.pageEnds);
  }
}

TEST_F(LayoutNumbers, ThePreviewHasTheSameGutterAsThePaper) {
  appstate.nNumbers = 1;
  const std::string text = "aaaa bbbb cccc dddd eeee ffff\n" + Join(Lines(11));
  EXPECT_EQ(Run(PASS_PRINT, text), LAYOUT_DONE);
  // Kept before the reset, which clears the recorded calls for the preview.
  std::vector<DrawnPiece> printed = Drawn();
  testdrv::Reset();
  EXPECT_EQ(Run(PASS_PREVIEW, text), LAYOUT_DONE);
  std::vector<DrawnPiece> previewed = Drawn();
  ASSERT_EQ(previewed.size(), 9u) << "the first page: four lines, one of them in two pieces";
  // The print run goes on over later pages. Cutting its list to the preview's length leaves the
  // first page: 4 numbers and 5 pieces of text.
  printed.resize(previewed.size());
  EXPECT_EQ(previewed, printed);
  EXPECT_EQ(previewed[0], (DrawnPiece{80, 30, "1"})) << "right-aligned for two digits";
  EXPECT_EQ(previewed[1].x, 230) << "two digits for line 12";
}

} // namespace
