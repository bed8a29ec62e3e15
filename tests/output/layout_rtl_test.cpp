// Lines that read right to left: set flush right in their column, broken
// where a left-to-right line would be.
#include "tests/output/layout_fixture.h"

namespace {

using LayoutRtl = LayoutFixture;

// Hebrew letters, two bytes and one 50-pixel character each.
const std::string A = "\xD7\x90", B = "\xD7\x91", G = "\xD7\x92", D = "\xD7\x93", H = "\xD7\x94";

// Lays out Hebrew and mixed lines in print, in preview and in two columns, and checks where each
// piece starts. Characters are 50 pixels wide, so the expected x of a right-to-left piece is the
// right margin less its character count times CHAR. Characters are what counts, not bytes: Word(A,
// 3) is six bytes long but 150 pixels wide.
std::string Word(const std::string &letter, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += letter;
  return out;
}

struct RtlCase {
  const char *what;
  std::string text;
  std::vector<DrawnPiece> drawn;
};

// The column's right margin is at 1060 - 30.
constexpr int RIGHT = 1030;

TEST_F(LayoutRtl, RightToLeftLinesEndAtTheRightMargin) {
  // A line has room for (1030 - 30) / 50 = 20 characters. Four words and their spaces take 19 and
  // start at 80; the fifth goes to the next line, and the space at the break is not drawn. Of 25
  // letters, 20 fill the line from 30 and 5 start at 780.
  const RtlCase cases[] = {
      {"a Hebrew line",
       Word(A, 4) + " " + Word(B, 4),
       {{RIGHT - 9 * CHAR, 30, Word(A, 4) + " " + Word(B, 4)}}},
      {"a line's reading order is that of its first strong character",
       "12 " + Word(A, 3) + " abc\nabc " + Word(A, 3),
       {{RIGHT - 10 * CHAR, 30, "12 " + Word(A, 3) + " abc"}, {MARGIN, 130, "abc " + Word(A, 3)}}},
      {"a long line breaks at the same spaces, each piece flush right",
       Word(A, 4) + " " + Word(B, 4) + " " + Word(G, 4) + " " + Word(D, 4) + " " + Word(H, 4),
       {{RIGHT - 19 * CHAR, 30,
         Word(A, 4) + " " + Word(B, 4) + " " + Word(G, 4) + " " + Word(D, 4)},
        {RIGHT - 4 * CHAR, 130, Word(H, 4)}}},
      {"a right-to-left word too wide for the line breaks as any other",
       Word(A, 25),
       {{RIGHT - 20 * CHAR, 30, Word(A, 20)}, {RIGHT - 5 * CHAR, 130, Word(A, 5)}}},
      {"a line with no strong character reads left to right", "12 34", {{MARGIN, 30, "12 34"}}},
  };
  for (const RtlCase &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    EXPECT_EQ(Run(PASS_PRINT, c.text), LAYOUT_DONE);
    EXPECT_EQ(Drawn(), c.drawn);
  }
}

TEST_F(LayoutRtl, PreviewSetsThemFlushRightToo) {
  EXPECT_EQ(Run(PASS_PREVIEW, Word(A, 2) + "\nab"), LAYOUT_DONE);
  EXPECT_EQ(Drawn(),
            (std::vector<DrawnPiece>{{RIGHT - 2 * CHAR, 30, Word(A, 2)}, {MARGIN, 130, "ab"}}));
}

// With two columns of 530 pixels, each with its own margins.
TEST_F(LayoutRtl, InTwoColumnsEachEndsAtItsColumnsRightMargin) {
  appstate.nColumns = 2;
  std::string text;
  for (int i = 0; i < 7; ++i)
    text += (i == 1 || i == 3 || i == 6 ? "ab" : Word(A, 3)) + "\n";
  EXPECT_EQ(Run(PASS_PRINT, text), LAYOUT_DONE);
  const int right1 = 530 - MARGIN, right2 = 1060 - MARGIN;
  const std::vector<DrawnPiece> expected = {
      {right1 - 3 * CHAR, 30, Word(A, 3)},
      {MARGIN, 130, "ab"},
      {right1 - 3 * CHAR, 230, Word(A, 3)},
      {MARGIN, 330, "ab"},
      {right1 - 3 * CHAR, 430, Word(A, 3)},
      {right2 - 3 * CHAR, 30, Word(A, 3)},
      {530 + MARGIN, 130, "ab"},
  };
  EXPECT_EQ(Drawn(), expected);
}

} // namespace
