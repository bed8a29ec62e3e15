// How the layout engine breaks lines into pieces, and where it draws them.
#include "tests/output/layout_fixture.h"

#include <cstring>

namespace {

using LayoutLines = LayoutFixture;

struct PieceCase {
  const char *what;
  std::string text;
  // Pieces without text are not listed, though they take a line: for "a\n\nb" the list goes from y
  // 30 straight to y 230.
  std::vector<DrawnPiece> drawn;
};

// Repeats whole strings, so n counts characters, not bytes, when s is one multi-byte character.
std::string Repeat(const std::string &s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

TEST_F(LayoutLines, BreaksLinesIntoPiecesThatFitTheColumn) {
  // The column is 1060 - 2 * 30 = 1000 pixels wide, 20 characters. In "aaaa bbbb cccc dddd eeee"
  // the last space that fits is the 20th character; the piece ends before it, with 19, and the
  // space is dropped. With "dddde" the space is the 21st, but the 20 characters before it fit, so
  // the cut is still made there.
  const int x = MARGIN;
  // Tabs are measured at their stops, 400, 800 and 1200 pixels. In "aaaa\tbbbb\tcccc\tdddd" the
  // text "cccc" runs from 800 to 1000, and the tab after it would reach 1200, so the cut replaces
  // that tab. Two tabs and 18 letters leave room for only four letters after 800; the cut falls on
  // the second tab, so the first piece is a single tab and the letters start the next one.
  const PieceCase cases[] = {
      {"a fitting line keeps its trailing spaces", "abc   \nd", {{x, 30, "abc   "}, {x, 130, "d"}}},
      {"LF LF makes an empty line that takes a line, as a line of one space does",
       "a\n\nb",
       {{x, 30, "a"}, {x, 230, "b"}}},
      {"CR LF leaves a line of one space that takes a line",
       "a \n \nb",
       {{x, 30, "a "}, {x, 130, " "}, {x, 230, "b"}}},
      {"a line of exactly the available width is drawn whole",
       Repeat("x", 20),
       {{x, 30, Repeat("x", 20)}}},
      {"a piece ends just before the last space that fits",
       "aaaa bbbb cccc dddd eeee",
       {{x, 30, "aaaa bbbb cccc dddd"}, {x, 130, "eeee"}}},
      {"a piece may fill the width up to a space",
       "aaaa bbbb cccc dddde ffff",
       {{x, 30, "aaaa bbbb cccc dddde"}, {x, 130, "ffff"}}},
      {"one space is skipped at a cut; a second one starts the next piece",
       "aaaa bbbb cccc ddddd  eeee",
       {{x, 30, "aaaa bbbb cccc ddddd"}, {x, 130, " eeee"}}},
      {"a too-wide piece whose only space comes first leaves an empty piece",
       " " + Repeat("x", 25),
       {{x, 130, Repeat("x", 20)}, {x, 230, Repeat("x", 5)}}},
      {"a piece with no space breaks after the last character that fits",
       Repeat("x", 25) + " yy",
       {{x, 30, Repeat("x", 20)}, {x, 130, "xxxxx yy"}}},
      {"a first word too wide to fit is broken, not drawn past the margin",
       "ab " + Repeat("x", 30),
       {{x, 30, "ab"}, {x, 130, Repeat("x", 20)}, {x, 230, Repeat("x", 10)}}},
      {"a break without a space lands on a character boundary",
       Repeat("\xC3\xA9", 25),
       {{x, 30, Repeat("\xC3\xA9", 20)}, {x, 130, Repeat("\xC3\xA9", 5)}}},
      {"bytes that are not UTF-8 are one character each",
       Repeat("\xE9", 22),
       {{x, 30, Repeat("\xE9", 20)}, {x, 130, "\xE9\xE9"}}},
      // Tabs stop every 400 pixels from the piece's start.
      {"a tabbed line is cut at the tab whose stop lies past the margin",
       "aaaa\tbbbb\tcccc\tdddd",
       {{x, 30, "aaaa\tbbbb\tcccc"}, {x, 130, "dddd"}}},
      {"tabs are fitted expanded, and the cut lands on the last tab that fits",
       "\t\t" + Repeat("t", 18) + "\nnext",
       {{x, 30, "\t"}, {x, 130, Repeat("t", 18)}, {x, 230, "next"}}},
      {"a cut lands on a space after the tabs",
       "aa bb\tcc dd\tee ff",
       {{x, 30, "aa bb\tcc dd\tee"}, {x, 130, "ff"}}},
      {"or on a tab after the spaces",
       "aa bb\tcc dd\teeeee",
       {{x, 30, "aa bb\tcc dd"}, {x, 130, "eeeee"}}},
      {"a tab at the margin is not drawn past it",
       Repeat("x", 19) + "\ty",
       {{x, 30, Repeat("x", 19)}, {x, 130, "y"}}},
  };
  for (const PieceCase &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    // A preview is enough here: each case stays within the five lines of the first page.
    EXPECT_EQ(Run(PASS_PREVIEW, c.text), LAYOUT_DONE);
    EXPECT_EQ(Drawn(), c.drawn);
  }
}

TEST_F(LayoutLines, PiecesLongerThanTheFirstMeasureFollowTheSameRule) {
  // A column of 300 characters.
  config.horzRes = 300 * CHAR + 2 * MARGIN;
  // 60 times "abcd " is exactly 300 characters, the last of them a space. As more text follows,
  // the piece is cut at that space and has 299. What remains is again 300 characters, now the end
  // of the line, so it is drawn whole with its trailing space.
  const PieceCase cases[] = {
      {"words",
       Repeat("abcd ", 120),
       {{MARGIN, 30, Repeat("abcd ", 59) + "abcd"}, {MARGIN, 130, Repeat("abcd ", 60)}}},
      {"no spaces",
       Repeat("x", 700),
       {{MARGIN, 30, Repeat("x", 300)},
        {MARGIN, 130, Repeat("x", 300)},
        {MARGIN, 230, Repeat("x", 100)}}},
      {"three-byte characters",
       Repeat("\xE2\x82\xAC", 400),
       {{MARGIN, 30, Repeat("\xE2\x82\xAC", 300)}, {MARGIN, 130, Repeat("\xE2\x82\xAC", 100)}}},
  };
  for (const PieceCase &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    Run(PASS_PREVIEW, c.text);
    EXPECT_EQ(Drawn(), c.drawn);
  }
}

// The store ends every block with a NUL, where stepping by characters stops.
// A block that came without it is read no further than its end, even where
// its last bytes begin a character that would go on past it.
TEST_F(LayoutLines, ABlockWithoutItsNulIsReadNoFurtherThanItsEnd) {
  struct Case {
    const char *what;
    std::string bytes;
    int margin;
    std::vector<std::string> pieces;
  };
  // In the first case the three-byte character takes bytes 256 to 258, the last of the block. In
  // the second the margins come to 2 * 30000 * 300 / 1000 = 18000 pixels on a page of 15060, so
  // there is no width and the text goes out a character at a time.
  const Case cases[] = {
      {"a character across the first measure, at the block's end",
       Repeat("x", 255) + "\xE2\x82\xAC",
       100,
       {Repeat("x", 255) + "\xE2\x82\xAC"}},
      {"no width, a character cut off by the block's end", "a\xE2\x82", 30000, {"a", "\xE2"}},
  };
  config.horzRes = 300 * CHAR + 2 * MARGIN;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    appstate.nLeft = appstate.nRight = c.margin;
    // Exactly as large as the bytes, so that only the block's size tells where the text ends.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(c.bytes.size()));
    ASSERT_NE(block, 0u);
    c.bytes.copy(static_cast<char *>(GlobalLock(block)), c.bytes.size());
    GlobalUnlock(block);
    EXPECT_EQ(RunBlock(PASS_PREVIEW, block), LAYOUT_DONE);
    // The test made this block itself and frees it, but not before the run that reads it is over.
    GlobalFree(block);
    EXPECT_EQ(DrawnTexts(), c.pieces);
  }
}

TEST_F(LayoutLines, DrawsWithTabbedTextOutFromTheLeftMarginAsTabOrigin) {
  appstate.nColumns = 2;
  // Five of the six lines fill the first column and the sixth opens the second, so the tabbed line
  // is the seventh piece and starts at 560. The origin has to be the piece's own x: counted from
  // the page's edge, the tab stops would not be where the line was measured.
  Run(PASS_PREVIEW, Join(Lines(6)) + "a\tb");
  std::vector<testdrv::Call> tabbed;
  for (const testdrv::Call &c : testdrv::Calls()) {
    if (c.kind == testdrv::CallKind::TabbedTextOut)
      tabbed.push_back(c);
  }
  ASSERT_EQ(tabbed.size(), 7u);
  for (const testdrv::Call &c : tabbed)
    EXPECT_EQ(c.tabOrigin, c.x);
  EXPECT_EQ(tabbed[6].text, "a\tb");
  EXPECT_EQ(tabbed[6].x, 530 + MARGIN);
}

TEST_F(LayoutLines, DoubleSpacingAdvancesTwoLinesButBreaksOnOne) {
  // With the break test on two line heights the page would hold two lines.
  appstate.nSpacing = 2;
  Run(PASS_PREVIEW, Join(Lines(4)));
  // The third line starts at 430 and needs 100 pixels, which ends exactly at the bottom margin,
  // 560 - 30 = 530. The fourth would start at 630 and belongs to page 2, which a preview does not
  // draw.
  EXPECT_EQ(Drawn(), (std::vector<DrawnPiece>{
                         {MARGIN, 30, "line1"}, {MARGIN, 230, "line2"}, {MARGIN, 430, "line3"}}));
}

TEST_F(LayoutLines, SpacingBelowOneIsSingleSpacing) {
  // Zero would put every line at one height and lay out the whole text.
  for (int spacing : {0, -1, -5}) {
    SCOPED_TRACE(spacing);
    testdrv::Reset();
    appstate.nSpacing = spacing;
    Run(PASS_PREVIEW, Join(Lines(7)));
    std::vector<DrawnPiece> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5u);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(drawn[i].y, 30 + LINE * i);
  }
  // The layout treats a spacing below one as one for itself and does not write that back, so the
  // last value of the loop is still there.
  EXPECT_EQ(appstate.nSpacing, -5) << "the setting keeps what it holds";
}

TEST_F(LayoutLines, TwoColumnsFillTheFirstThenTheSecond) {
  appstate.nColumns = 2;
  Run(PASS_PREVIEW, Join(Lines(12)) + "xxxxxxxxxx");
  std::vector<DrawnPiece> drawn = Drawn();
  // The text has 13 lines, but a preview stops when both columns are full. The check ends the test
  // before the loop could read past a shorter list.
  ASSERT_EQ(drawn.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].x, i < 5 ? MARGIN : 530 + MARGIN);
    EXPECT_EQ(drawn[i].y, 30 + LINE * (i % 5));
  }
}

TEST_F(LayoutLines, HalfWidthColumnsBreakLinesAtHalfTheWidth) {
  // 530 - 60 leaves room for 9 characters.
  appstate.nColumns = 2;
  Run(PASS_PREVIEW, "aaaa bbbb cccc");
  // "aaaa bbbb" takes 450 of the 470 pixels. The space after it would be the tenth character, past
  // the width, but a piece may end right before such a space.
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
}

TEST_F(LayoutLines, ColumnCountsOtherThanOneAndTwo) {
  struct Case {
    int columns;
    std::vector<int> xs; // of the first line of each column
  };
  // 1200 divides evenly by 3 and by 4, into columns of 400 and 300 pixels, each starting its text
  // 30 pixels in. Column counts below one are laid out as one.
  config.horzRes = 1200;
  const Case cases[] = {{3, {30, 430, 830}}, {4, {30, 330, 630, 930}}, {0, {30}}, {-1, {30}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.columns);
    testdrv::Reset();
    appstate.nColumns = c.columns;
    // 30 lines are more than the 20 that four columns hold. The short prefix matters: the
    // narrowest column has 300 - 60 = 240 pixels, where "l30" fits and "line30", at 300, would
    // break in two.
    Run(PASS_PREVIEW, Join(Lines(30, "l")));
    std::vector<DrawnPiece> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5 * c.xs.size());
    for (std::size_t col = 0; col < c.xs.size(); ++col)
      EXPECT_EQ(drawn[col * 5].x, c.xs[col]);
  }
}

TEST_F(LayoutLines, MarginsLeavingLessThanOneLineGiveEachColumnOneLineAtTheTop) {
  // 300 and 600 pixels on a page of 560: the room left is below zero, which
  // as a 16-bit unsigned value would never break a column.
  appstate.nTop = 1000;
  appstate.nBottom = 2000;
  appstate.nColumns = 2;
  // Each column takes one line although none fits; otherwise the text would never move on. Two
  // columns hold line1 and line2, so line3 goes to a second page.
  Run(PASS_PRINT, Join(Lines(3)));
  EXPECT_EQ(Drawn(),
            (std::vector<DrawnPiece>{
                {MARGIN, 300, "line1"}, {530 + MARGIN, 300, "line2"}, {MARGIN, 300, "line3"}}));
  EXPECT_EQ(PageEnds(), 2);
}

TEST_F(LayoutLines, MarginsLeavingNoWidthStillTakeACharacterPerPiece) {
  struct Case {
    int margin; // left and right, thousandths of an inch
    std::vector<std::string> pieces;
  };
  // A page far taller than the few expected pieces need, so that a surplus piece would be drawn
  // and noticed, not cut off by the page's end.
  config.vertRes = 10000;
  const Case cases[] = {
      // 2 x 1767 x 300 / 1000 = 1060: no width at all.
      {1767, {"a", "b", "\xC3\xA9", "c"}},
      // Less than nothing: a space is then a piece of its own.
      {3000, {"a", "b", "\xC3\xA9", " ", "c"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.margin);
    testdrv::Reset();
    appstate.nLeft = appstate.nRight = c.margin;
    EXPECT_EQ(Run(PASS_PREVIEW, "ab\xC3\xA9 c"), LAYOUT_DONE);
    EXPECT_EQ(DrawnTexts(), c.pieces);
  }
}

TEST_F(LayoutLines, DefaultMarginsAreThousandthsOfAnInch) {
  struct Case {
    int dpi;
    int x, y;
  };
  appstate.nLeft = appstate.nRight = 300;
  appstate.nTop = appstate.nBottom = 150;
  for (const Case &c : {Case{300, 90, 45}, Case{600, 180, 90}, Case{1200, 360, 180}}) {
    SCOPED_TRACE(c.dpi);
    testdrv::Reset();
    // The page stays 8 by 10 inches at each resolution. Only the pixel counts change: 300
    // thousandths are 90 pixels at 300 dpi and 180 at 600.
    config.horzRes = 8 * c.dpi;
    config.vertRes = 10 * c.dpi;
    config.logPixelsX = config.logPixelsY = c.dpi;
    Run(PASS_PREVIEW, "first\nsecond");
    std::vector<DrawnPiece> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, c.x);
    EXPECT_EQ(drawn[0].y, c.y);
    // Font heights are in points, 72 to the inch: 24 points are 100 pixels at 300 dpi and 400 at
    // 1200.
    EXPECT_EQ(drawn[1].y, c.y + 24 * c.dpi / 72);
  }
}

TEST_F(LayoutLines, TallPagesAndLargeFontsDoNotWrapAt16Bits) {
  // 67 points at 600 dpi is 558 pixels; the page is far taller than 65535.
  appstate.FONTTABLE[0].lfHeight = 67;
  config.logPixelsX = config.logPixelsY = 600;
  config.horzRes = 100000;
  config.vertRes = 100000;
  Run(PASS_PREVIEW, Join(Lines(200)));
  std::vector<testdrv::Call> calls = testdrv::Calls();
  std::vector<DrawnPiece> drawn = Drawn();
  int top = 100 * 600 / 1000;
  // Counts the line positions from the top margin to the last that leaves a whole line above the
  // bottom margin: (100000 - 558 - 60 - 60) / 558 is 177, and one more for the first line makes
  // 178. The 200 lines of text are enough to fill that.
  int perPage = (100000 - 558 - top - top) / 558 + 1;
  ASSERT_EQ(static_cast<int>(drawn.size()), perPage);
  // From i = 118 on, y is past 65535 (60 + 558 * 118 = 65904), so a position kept in 16 bits would
  // fail here.
  for (int i = 0; i < perPage; ++i)
    ASSERT_EQ(drawn[i].y, top + 558 * i) << i;
  for (const testdrv::Call &c : calls) {
    if (c.kind == testdrv::CallKind::TabbedTextOut) {
      EXPECT_EQ(c.fontHeight, 558);
    }
  }
}

TEST_F(LayoutLines, ATenMegabyteLineWithoutBreaksPreviewsItsFirstPage) {
  for (const char *unit : {"x", "word "}) {
    SCOPED_TRACE(unit);
    testdrv::Reset();
    // Both units make ten million bytes without a line end. Five pieces are all the preview needs,
    // so measuring the rest of the line for each of them would be work for nothing, and very slow.
    std::string line = Repeat(unit, static_cast<int>(10'000'000 / std::strlen(unit)));
    EXPECT_EQ(Run(PASS_PREVIEW, line), LAYOUT_DONE);
    std::vector<std::string> texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 5u);
    // unit[1] is the terminating NUL for "x" and a letter for "word ". Four words are 19
    // characters, and the space after them is dropped at each cut, so the pieces are all alike.
    for (const std::string &t : texts)
      EXPECT_EQ(t, unit[1] ? "word word word word" : Repeat("x", 20));
  }
}

} // namespace
